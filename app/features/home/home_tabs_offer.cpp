#include "features/home/home_tabs_offer.h"

#include "features/monitors/specs/vcp_categories.h"

namespace dravolin {

HomeTabsOffer homeTabsOfferFor(const Monitor* selected, const VcpSpec* spec) {
  HomeTabsOffer offer;
  offer.fullControl = selected != nullptr && spec != nullptr && selected->ddcCiSupported && spec->osdTabsEnabled;
  if (!offer.fullControl) return offer;
  for (HomeTab tab : kHomeTabs) {
    if (!vcpEntriesForTab(*spec, tab).empty()) offer.tabs.push_back(tab);
  }
  offer.kvm = specSupportsKvm(*spec);
  return offer;
}

}  // namespace dravolin
