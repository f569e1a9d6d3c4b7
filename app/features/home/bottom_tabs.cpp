/*
 * Builds the bottom bar's items from the offered tabs, resolving icon, label and colours so that
 * drawing needs no further decisions.
 */
#include "features/home/bottom_tabs.h"

#include "features/home/home_tab_label.h"

namespace dravolin {

std::vector<BottomTabItem> bottomTabItems(const std::vector<HomeTab>& tabs, const std::optional<HomeTab>& openTab,
                                          bool kvm, const AppLocalizations& localizations,
                                          const ColorScheme& scheme) {
  std::vector<BottomTabItem> items;
  items.reserve(tabs.size());
  for (HomeTab tab : tabs) {
    // An empty `openTab` equals no tab, so with nothing open every item gets the unselected look.
    const bool selected = openTab == tab;
    items.push_back({tab, homeTabIcon(tab), homeTabLabel(localizations, tab, kvm), selected, selected ? 600 : 500,
                     selected ? scheme.primaryContainer : 0x00000000u,
                     selected ? scheme.onPrimaryContainer : scheme.onSurface});
  }
  return items;
}

}  // namespace dravolin
