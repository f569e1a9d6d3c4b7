#include "features/home/home_page_state.h"

namespace dravolin {

HomePageState homePageStateOf(const MonitorsState& monitors, const AppLocalizations& localizations) {
  if (const Error* error = monitors.errorOrNull()) {
    return {HomePageKind::error, localizations.engErrorPrefix() + ": " + error->message};
  }
  const std::vector<Monitor>* list = monitors.valueOrNull();
  if (list == nullptr) return {HomePageKind::loading, {}};
  if (list->empty()) return {HomePageKind::empty, localizations.engEmpty()};
  return {HomePageKind::scene, {}};
}

}  // namespace dravolin
