#include "features/home/home_tab_controller.h"

namespace dravolin {

HomeTabController::HomeTabController(SelectedMonitorIdController& selectedId)
    : selectedIdSubscription_(selectedId.subscribe([this](const std::optional<std::string>&) { hide(); })) {}

void HomeTabController::toggle(HomeTab tab) {
  if (state_.value() == tab) {
    state_.set(std::nullopt);
  } else {
    state_.set(tab);
  }
}

void HomeTabController::hide() { state_.set(std::nullopt); }

}  // namespace dravolin
