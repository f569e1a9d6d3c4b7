#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

inline constexpr std::string_view kHomeLocation = "/";
inline constexpr std::string_view kPreferencesLocation = "/preferences";
inline constexpr std::string_view kEngineeringLocation = "/engineering";
inline constexpr std::string_view kHotkeysLocation = "/hotkeys";
inline constexpr std::string_view kInitialLocation = kHomeLocation;

// The router's redirect: the engineering location has a name in the breadcrumb but no page,
// so it leads home. Any other location is left as it is (none).
std::optional<std::string> appRouteRedirect(std::string_view location);

// The page a location shows after the redirect: "home", "preferences" or "hotkeys"; none for
// a location without a page.
std::optional<std::string> appPageKeyFor(std::string_view location);

}  // namespace dravolin
