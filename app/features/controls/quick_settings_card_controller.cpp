#include "features/controls/quick_settings_card_controller.h"

#include <utility>

#include "core/loop/event_loop_provider.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"

namespace dravolin {

QuickSettingsCardController::QuickSettingsCardController(EventLoop& loop, SelectedMonitor& selected,
                                                         EffectiveVcpSpecFamily& specs,
                                                         std::shared_ptr<VcpCacheController> cache,
                                                         std::shared_ptr<VcpService> service,
                                                         std::function<bool()> cardVisible)
    : loop_(loop),
      specs_(specs),
      cache_(std::move(cache)),
      service_(std::move(service)),
      cardVisible_(std::move(cardVisible)) {
  selectedSubscription_ = selected.subscribe([this](const std::shared_ptr<const Monitor>& monitor) { onSelected(monitor); });
  onSelected(selected.state());
}

QuickSettingsCardController::~QuickSettingsCardController() {
  selectedSubscription_.reset();
  endControls();
}

// Views may still hold the controls for a moment; ending them here keeps a late gesture from
// reaching the monitor and lets the next monitor's controls start clean.
void QuickSettingsCardController::endControls() {
  if (controls_) controls_->dispose();
  controls_.reset();
}

VcpPriority QuickSettingsCardController::priority() const {
  return quickSettingsPriority(cardVisible_ && cardVisible_());
}

void QuickSettingsCardController::onSelected(const std::shared_ptr<const Monitor>& monitor) {
  QuickSettingsBody next{quickSettingsBodyKind(monitor.get()), monitor};
  if (next.kind != QuickSettingsBodyKind::controls) {
    endControls();
  } else {
    const auto& spec = specs_.specFor(*monitor);
    if (controls_ && controls_->monitor().id == monitor->id && &controls_->spec() == &spec) {
      controls_->update(*monitor);
    } else {
      endControls();  // the previous monitor's controls clean up before the next start
      controls_ = std::make_shared<QuickControlsController>(loop_, cache_, service_, *monitor, spec, cardVisible_);
    }
  }
  body_.set(std::move(next));
}

std::unique_ptr<QuickSettingsCardController> makeQuickSettingsCardController(ProviderContainer& container,
                                                                             std::function<bool()> cardVisible) {
  return std::make_unique<QuickSettingsCardController>(
      container.read(eventLoopProvider), container.read(selectedMonitorProvider), container.read(effectiveVcpSpecProvider),
      container.readShared(vcpCacheProvider), container.readShared(vcpServiceProvider), std::move(cardVisible));
}

}  // namespace dravolin
