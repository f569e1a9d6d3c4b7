#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dravolin {

// The OSD categories of a model monitor. The order is the tab bar's order.
enum class HomeTab { gaming, picture, pipPbp, oledCare, system };

inline constexpr std::array<HomeTab, 5> kHomeTabs{HomeTab::gaming, HomeTab::picture, HomeTab::pipPbp,
                                                  HomeTab::oledCare, HomeTab::system};

// The tab's identifier as code writes it ("gaming", "pipPbp", ...); reset entry ids use it.
constexpr std::string_view homeTabName(HomeTab tab) {
  switch (tab) {
    case HomeTab::gaming: return "gaming";
    case HomeTab::picture: return "picture";
    case HomeTab::pipPbp: return "pipPbp";
    case HomeTab::oledCare: return "oledCare";
    case HomeTab::system: return "system";
  }
  return "";
}

constexpr std::optional<HomeTab> homeTabFromName(std::string_view name) {
  for (HomeTab tab : kHomeTabs) {
    if (homeTabName(tab) == name) return tab;
  }
  return std::nullopt;
}

}  // namespace dravolin
