#pragma once

#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/home_tab.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// What the home screen offers for the selected monitor beyond brightness and contrast.
struct HomeTabsOffer {
  // A selected monitor that answers DDC/CI and whose model has category tabs.
  bool fullControl = false;
  std::vector<HomeTab> tabs;  // in tab order, only those with settings; empty without full control
  bool kvm = false;           // the PIP/PBP tab also holds KVM controls
  friend bool operator==(const HomeTabsOffer&, const HomeTabsOffer&) = default;
};

// `selected` and `spec` may be null (no selection).
HomeTabsOffer homeTabsOfferFor(const Monitor* selected, const VcpSpec* spec);

}  // namespace dravolin
