#pragma once

#include <functional>
#include <memory>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/home/home_tab_controller.h"

namespace dravolin {

// Whether the quick settings card is shown. An open tab hides it; closing the tabs brings it
// back only when the tab, not the user, hid it.
class QuickSettingsVisibleController {
 public:
  explicit QuickSettingsVisibleController(HomeTabController& homeTab);
  QuickSettingsVisibleController(const QuickSettingsVisibleController&) = delete;
  QuickSettingsVisibleController& operator=(const QuickSettingsVisibleController&) = delete;

  [[nodiscard]] bool state() const { return visible_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const bool&)> listener) {
    return visible_.subscribe(std::move(listener));
  }
  // The card was hidden by an opening tab and comes back when the tabs close.
  [[nodiscard]] bool restoreAfterTab() const { return restoreAfterTab_; }

  void toggle();
  void hide();

 private:
  void onHomeTab(const std::optional<HomeTab>& tab);

  Observable<bool> visible_{true};
  bool restoreAfterTab_ = false;
  Subscription homeTabSubscription_;
};

inline const Provider<QuickSettingsVisibleController> quickSettingsVisibleProvider{
    "quickSettingsVisibleProvider", [](ProviderContainer& container) {
      return std::make_shared<QuickSettingsVisibleController>(container.read(homeTabProvider));
    }};

}  // namespace dravolin
