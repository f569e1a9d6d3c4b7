#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_repository.h"
#include "core/state/observable.h"
#include "features/controls/levels/monitor_level_channel.h"
#include "features/controls/linked_brightness/linked_brightness_settings.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

struct LinkedMonitorView {
  std::string id;
  std::string name;
  BrightnessCalibration calibration;
  // Whether the linked slider moves it now, and the lock reason's key when it does not.
  bool enabled = true;
  std::optional<std::string> reason;
  friend bool operator==(const LinkedMonitorView&, const LinkedMonitorView&) = default;
};

struct LinkedBrightnessState {
  bool enabled = false;
  // Where the linked slider stands (0 … 100); none until a monitor's brightness is known.
  std::optional<int> level;
  std::vector<LinkedMonitorView> monitors;  // every monitor that answers DDC/CI, in list order
  friend bool operator==(const LinkedBrightnessState&, const LinkedBrightnessState&) = default;
};

// "Link brightness": one level (0 … 100) moves every monitor that answers DDC/CI, each to
// the brightness its calibration gives for that level. A locked monitor (the dependency rules,
// HDR) is left alone and says why. Writes behave like a slider drag on each monitor. The
// switch and the calibrations are kept in the settings file; the level is not: it is read back
// from the monitors (the selected one first), so it always shows where they stand.
class LinkedBrightnessController {
 public:
  LinkedBrightnessController(EventLoop& loop, MonitorsController& monitors, SelectedMonitor& selected,
                             EffectiveVcpSpecFamily& specs, std::shared_ptr<VcpCacheController> cache,
                             std::shared_ptr<VcpService> service, SettingsRepository& repository);
  LinkedBrightnessController(const LinkedBrightnessController&) = delete;
  LinkedBrightnessController& operator=(const LinkedBrightnessController&) = delete;

  [[nodiscard]] const LinkedBrightnessState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const LinkedBrightnessState&)> listener) {
    return state_.subscribe(std::move(listener));
  }

  void setEnabled(bool enabled);
  void setLevel(int level);
  // Moves the level by `delta` from where it stands; nothing while no level is known yet
  // (the reads it needs are on their way).
  void step(int delta);
  void setCalibration(const std::string& monitorId, BrightnessCalibration calibration);

 private:
  void onMonitors(const MonitorsState& monitors);
  void readMissing();
  void recompute();
  void persist();
  [[nodiscard]] std::optional<int> levelFromMonitors() const;
  void apply(MonitorLevelChannel& channel, int level);

  EventLoop& loop_;
  SelectedMonitor& selected_;
  EffectiveVcpSpecFamily& specs_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  SettingsRepository& repository_;
  LinkedBrightnessSettings settings_;
  std::vector<std::unique_ptr<MonitorLevelChannel>> channels_;
  // The level last set here, shown while the monitors still stand where it put them, so that
  // rounding to whole brightness steps never makes the slider jump back.
  std::optional<int> heldLevel_;
  Observable<LinkedBrightnessState> state_;
  Subscription monitorsSubscription_;
  Subscription selectedSubscription_;
  Subscription cacheSubscription_;
};

std::shared_ptr<LinkedBrightnessController> makeLinkedBrightnessController(ProviderContainer& container);

inline const Provider<LinkedBrightnessController> linkedBrightnessProvider{"linkedBrightnessProvider",
                                                                           makeLinkedBrightnessController};

}  // namespace dravolin
