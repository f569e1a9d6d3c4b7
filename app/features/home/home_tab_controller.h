#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/monitors/providers/selected_monitor_id_controller.h"
#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// The open home tab, or none. Choosing another monitor closes it: its settings card belongs
// to the monitor it was opened for.
class HomeTabController {
 public:
  explicit HomeTabController(SelectedMonitorIdController& selectedId);
  HomeTabController(const HomeTabController&) = delete;
  HomeTabController& operator=(const HomeTabController&) = delete;

  [[nodiscard]] const std::optional<HomeTab>& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::optional<HomeTab>&)> listener) {
    return state_.subscribe(std::move(listener));
  }

  // Closes `tab` when it is open, else opens it (switching directly from another tab).
  void toggle(HomeTab tab);
  void hide();

 private:
  Observable<std::optional<HomeTab>> state_;
  Subscription selectedIdSubscription_;
};

inline const Provider<HomeTabController> homeTabProvider{
    "homeTabProvider", [](ProviderContainer& container) {
      return std::make_shared<HomeTabController>(container.read(selectedMonitorIdProvider));
    }};

}  // namespace dravolin
