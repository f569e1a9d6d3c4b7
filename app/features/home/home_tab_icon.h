#pragma once

#include <string>
#include <string_view>

#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// A glyph of the Material Icons fonts: the ligature that names it and the font variant.
struct MaterialIcon {
  std::string_view ligature;
  bool outlined = false;
  friend bool operator==(const MaterialIcon&, const MaterialIcon&) = default;
};

// The icon's usual code name: the ligature, with "_outlined" for the outlined variant.
inline std::string materialIconName(const MaterialIcon& icon) {
  std::string name(icon.ligature);
  if (icon.outlined) name += "_outlined";
  return name;
}

// The tab bar's and the category card title's icon of each tab.
constexpr MaterialIcon homeTabIcon(HomeTab tab) {
  switch (tab) {
    case HomeTab::gaming: return {"sports_esports", true};
    case HomeTab::picture: return {"palette", true};
    case HomeTab::pipPbp: return {"picture_in_picture_alt", true};
    case HomeTab::oledCare: return {"shield", true};
    case HomeTab::system: return {"tune", false};
  }
  return {};
}

// The other icons of the home screen.
inline constexpr MaterialIcon kQuickSettingsRailIcon{"grid_view", false};
inline constexpr MaterialIcon kRefreshRailIcon{"refresh", false};
inline constexpr MaterialIcon kIdentifyIcon{"crop_square", false};
// The card header's monitor icon: filled on the selected card.
constexpr MaterialIcon monitorHeaderIcon(bool selected) { return {"desktop_windows", !selected}; }

}  // namespace dravolin
