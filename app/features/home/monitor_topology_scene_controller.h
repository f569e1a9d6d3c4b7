#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/home/home_tab_controller.h"
#include "features/home/monitor_topology_scene.h"
#include "features/home/wheel_navigation.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/providers/selected_monitor_id_controller.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"

namespace dravolin {

// The state behind the topology scene: rebuilds the scene for every monitor list and
// selection, selects a monitor when its card is tapped, and steps the selection through the
// selected row on wheel events.
class MonitorTopologySceneController {
 public:
  using Model = std::shared_ptr<const MonitorTopologySceneModel>;

  MonitorTopologySceneController(EventLoop& loop, MonitorsController& monitors, SelectedMonitor& selected,
                                 SelectedMonitorIdController& selectedId, HomeTabController& homeTab,
                                 EffectiveVcpSpecFamily& specs);
  // Takes its collaborators from the application's providers.
  static std::unique_ptr<MonitorTopologySceneController> create(ProviderContainer& container);

  MonitorTopologySceneController(const MonitorTopologySceneController&) = delete;
  MonitorTopologySceneController& operator=(const MonitorTopologySceneController&) = delete;

  // A new model object per rebuild; an empty scene while the list is not loaded.
  [[nodiscard]] const Model& state() const { return model_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const Model&)> listener) {
    return model_.subscribe(std::move(listener));
  }

  // A card was tapped: its monitor becomes the selected one.
  void select(const std::string& monitorId);

  // One vertical scroll event; true when it changed the selection. Each event of at least
  // half a pixel steps one stack along the selected row, at most once per
  // kWheelSwitchInterval; ignored while a tab is open.
  bool handleWheel(WheelDelta delta);

 private:
  void rebuild();

  EventLoop& loop_;
  MonitorsController& monitors_;
  SelectedMonitor& selected_;
  SelectedMonitorIdController& selectedId_;
  HomeTabController& homeTab_;
  EffectiveVcpSpecFamily& specs_;
  Observable<Model> model_;
  // What the current model was built from, so that one change reported twice rebuilds once.
  std::shared_ptr<const std::vector<Monitor>> builtList_;
  std::shared_ptr<const Monitor> builtSelection_;
  // None before the first switch: the first step is never held back.
  std::optional<TimePoint> lastWheelSwitch_;
  Subscription monitorsSubscription_;
  Subscription selectedSubscription_;
};

}  // namespace dravolin
