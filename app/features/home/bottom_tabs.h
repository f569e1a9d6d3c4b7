#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/locale/app_localizations.h"
#include "core/theme/argb.h"
#include "core/theme/color_scheme.h"
#include "features/home/home_tab_icon.h"
#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// The selected item's background fades over this time (ease-out-cubic).
inline constexpr std::chrono::milliseconds kBottomTabHighlightDuration{180};

// One button of the bottom tab bar as drawn; tapping it toggles `tab`.
struct BottomTabItem {
  HomeTab tab = HomeTab::gaming;
  MaterialIcon icon;
  std::string label;
  bool selected = false;
  int labelWeight = 500;
  Argb background = 0;  // transparent unless selected
  Argb content = 0;     // icon and label
};

// The bar's items for the offered `tabs`, in their order; none for an empty list (no bar).
std::vector<BottomTabItem> bottomTabItems(const std::vector<HomeTab>& tabs, const std::optional<HomeTab>& openTab,
                                          bool kvm, const AppLocalizations& localizations,
                                          const ColorScheme& scheme);

}  // namespace dravolin
