#include "features/home/monitor_topology_scene_controller.h"

#include "core/loop/event_loop_provider.h"
#include "features/home/wheel_navigation.h"

namespace dravolin {

MonitorTopologySceneController::MonitorTopologySceneController(EventLoop& loop, MonitorsController& monitors,
                                                               SelectedMonitor& selected,
                                                               SelectedMonitorIdController& selectedId,
                                                               HomeTabController& homeTab,
                                                               EffectiveVcpSpecFamily& specs)
    : loop_(loop),
      monitors_(monitors),
      selected_(selected),
      selectedId_(selectedId),
      homeTab_(homeTab),
      specs_(specs),
      model_(std::make_shared<const MonitorTopologySceneModel>()) {
  rebuild();
  monitorsSubscription_ = monitors_.subscribe([this](const MonitorsState&) { rebuild(); });
  selectedSubscription_ = selected_.subscribe([this](const std::shared_ptr<const Monitor>&) { rebuild(); });
}

std::unique_ptr<MonitorTopologySceneController> MonitorTopologySceneController::create(
    ProviderContainer& container) {
  return std::make_unique<MonitorTopologySceneController>(
      container.read(eventLoopProvider), container.read(monitorsProvider), container.read(selectedMonitorProvider),
      container.read(selectedMonitorIdProvider), container.read(homeTabProvider),
      container.read(effectiveVcpSpecProvider));
}

void MonitorTopologySceneController::rebuild() {
  const std::shared_ptr<const std::vector<Monitor>>& list = monitors_.state().sharedValue();
  const std::shared_ptr<const Monitor>& selection = selected_.state();
  if (list == builtList_ && selection == builtSelection_) return;
  builtList_ = list;
  builtSelection_ = selection;
  if (!list) {
    model_.set(std::make_shared<const MonitorTopologySceneModel>());
    return;
  }
  const VcpSpec* spec = selection ? &specs_.specFor(*selection) : nullptr;
  model_.set(std::make_shared<const MonitorTopologySceneModel>(buildTopologyScene(*list, selection, spec)));
}

void MonitorTopologySceneController::select(const std::string& monitorId) { selectedId_.set(monitorId); }

bool MonitorTopologySceneController::handleWheel(WheelDelta delta) {
  if (homeTab_.state().has_value()) return false;
  const MonitorTopologySceneModel& scene = *model_.value();
  if (scene.groups.size() <= 1) return false;
  const double dy = wheelScrollDelta(delta);
  if (!isWheelStep(dy)) return false;
  if (lastWheelSwitch_ && loop_.now() - *lastWheelSwitch_ < kWheelSwitchInterval) return false;
  const std::optional<std::size_t> target = wheelStepTarget(scene.groups, scene.slotGrid, scene.location.group, dy);
  if (!target) return false;
  selectedId_.set(scene.groups[*target].front().id);
  // Counted from when the new selection is shown: notches that queued up while the screens
  // were rebuilt came within the interval, however long showing it took.
  lastWheelSwitch_ = loop_.now();
  return true;
}

}  // namespace dravolin
