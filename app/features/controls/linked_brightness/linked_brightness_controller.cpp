#include "features/controls/linked_brightness/linked_brightness_controller.h"

#include <algorithm>
#include <utility>

#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"

namespace dravolin {

LinkedBrightnessController::LinkedBrightnessController(EventLoop& loop, MonitorsController& monitors,
                                                       SelectedMonitor& selected, EffectiveVcpSpecFamily& specs,
                                                       std::shared_ptr<VcpCacheController> cache,
                                                       std::shared_ptr<VcpService> service,
                                                       SettingsRepository& repository)
    : loop_(loop),
      selected_(selected),
      specs_(specs),
      cache_(std::move(cache)),
      service_(std::move(service)),
      repository_(repository),
      settings_(LinkedBrightnessSettings::fromJson(repository.current().linkedBrightness)) {
  onMonitors(monitors.state());
  monitorsSubscription_ = monitors.subscribe([this](const MonitorsState& state) { onMonitors(state); });
  selectedSubscription_ = selected_.subscribe([this](const std::shared_ptr<const Monitor>&) { recompute(); });
  cacheSubscription_ = cache_->subscribe([this](const VcpCacheController::State&) { recompute(); });
}

void LinkedBrightnessController::onMonitors(const MonitorsState& monitors) {
  channels_.clear();  // the old records' channels send what still waits
  if (const auto* list = monitors.valueOrNull()) {
    for (const auto& monitor : *list) {
      if (!monitor.ddcCiSupported) continue;
      channels_.push_back(std::make_unique<MonitorLevelChannel>(loop_, cache_, service_, monitor,
                                                                specs_.specFor(monitor), kBrightnessCode));
    }
  }
  if (settings_.enabled) readMissing();
  recompute();
}

void LinkedBrightnessController::readMissing() {
  for (const auto& channel : channels_) channel->readMissing();
}

void LinkedBrightnessController::setEnabled(bool enabled) {
  if (settings_.enabled == enabled) return;
  settings_.enabled = enabled;
  persist();
  if (enabled) readMissing();
  recompute();
}

void LinkedBrightnessController::apply(MonitorLevelChannel& channel, int level) {
  const auto known = channel.level();
  channel.set(calibratedBrightness(settings_.calibrationOf(channel.monitor().id), level,
                                   known ? known->maximum : BrightnessCalibration::kMaximum));
}

void LinkedBrightnessController::setLevel(int level) {
  level = std::clamp(level, 0, 100);
  heldLevel_ = level;
  for (const auto& channel : channels_) apply(*channel, level);
  recompute();
}

void LinkedBrightnessController::step(int delta) {
  readMissing();
  if (const auto level = state().level) setLevel(*level + delta);
}

void LinkedBrightnessController::setCalibration(const std::string& monitorId, BrightnessCalibration calibration) {
  calibration = clampedCalibration(calibration);
  if (settings_.calibrationOf(monitorId) == calibration) return;
  settings_.calibrations[monitorId] = calibration;
  persist();
  // The monitor takes its new place on the linked line at once, so the match can be judged.
  const auto level = state().level;
  const auto found = std::find_if(channels_.begin(), channels_.end(),
                                  [&](const auto& channel) { return channel->monitor().id == monitorId; });
  if (settings_.enabled && level && found != channels_.end()) apply(**found, *level);
  recompute();
}

void LinkedBrightnessController::persist() {
  (void)repository_.save(
      repository_.current().copyWith({.linkedBrightness = settings_.toJson(repository_.current().linkedBrightness)}));
}

// The selected monitor speaks for the others; before its brightness is known, the first
// monitor whose brightness is.
std::optional<int> LinkedBrightnessController::levelFromMonitors() const {
  const auto& selected = selected_.state();
  std::vector<const MonitorLevelChannel*> order;
  for (const auto& channel : channels_) {
    if (selected && channel->monitor().id == selected->id) order.insert(order.begin(), channel.get());
    else order.push_back(channel.get());
  }
  for (const auto* channel : order) {
    const auto known = channel->level();
    if (!known) continue;
    const auto calibration = settings_.calibrationOf(channel->monitor().id);
    if (heldLevel_ && calibratedBrightness(calibration, *heldLevel_, known->maximum) == known->value) return heldLevel_;
    if (const auto level = linkedLevelOf(calibration, known->value)) return level;
  }
  return std::nullopt;
}

void LinkedBrightnessController::recompute() {
  LinkedBrightnessState next;
  next.enabled = settings_.enabled;
  next.level = levelFromMonitors();
  if (next.level != heldLevel_) heldLevel_.reset();  // moved from elsewhere: follow the monitors
  for (const auto& channel : channels_) {
    const auto lock = channel->enableState();
    next.monitors.push_back({channel->monitor().id, channel->monitor().name,
                             settings_.calibrationOf(channel->monitor().id), lock.enabled, lock.reason});
  }
  state_.set(std::move(next));
}

std::shared_ptr<LinkedBrightnessController> makeLinkedBrightnessController(ProviderContainer& container) {
  return std::make_shared<LinkedBrightnessController>(
      container.read(eventLoopProvider), container.read(monitorsProvider), container.read(selectedMonitorProvider),
      container.read(effectiveVcpSpecProvider), container.readShared(vcpCacheProvider),
      container.readShared(vcpServiceProvider), container.read(settingsRepositoryProvider));
}

}  // namespace dravolin
