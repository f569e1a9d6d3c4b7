#include "features/shell/app_routes.h"

namespace dravolin {

std::optional<std::string> appRouteRedirect(std::string_view location) {
  if (location == kEngineeringLocation) return std::string(kHomeLocation);
  return std::nullopt;
}

std::optional<std::string> appPageKeyFor(std::string_view location) {
  const auto redirected = appRouteRedirect(location);
  const std::string_view target = redirected ? std::string_view(*redirected) : location;
  if (target == kHomeLocation) return "home";
  if (target == kPreferencesLocation) return "preferences";
  if (target == kHotkeysLocation) return "hotkeys";
  return std::nullopt;
}

}  // namespace dravolin
