#include "features/home/quick_settings_visible_controller.h"

namespace dravolin {

QuickSettingsVisibleController::QuickSettingsVisibleController(HomeTabController& homeTab)
    : homeTabSubscription_(homeTab.subscribe([this](const std::optional<HomeTab>& tab) { onHomeTab(tab); })) {}

void QuickSettingsVisibleController::toggle() {
  restoreAfterTab_ = false;
  visible_.set(!visible_.value());
}

void QuickSettingsVisibleController::hide() {
  restoreAfterTab_ = false;
  visible_.set(false);
}

void QuickSettingsVisibleController::onHomeTab(const std::optional<HomeTab>& tab) {
  if (tab) {
    // Switching between tabs finds the card hidden already and keeps the flag as it was.
    if (visible_.value()) {
      restoreAfterTab_ = true;
      visible_.set(false);
    }
  } else if (restoreAfterTab_) {
    restoreAfterTab_ = false;
    visible_.set(true);
  }
}

}  // namespace dravolin
