#include "features/home/home_tab_label.h"

namespace dravolin {

const std::string& homeTabLabel(const AppLocalizations& localizations, HomeTab tab, bool kvm) {
  switch (tab) {
    case HomeTab::gaming: return localizations.homeTabGaming();
    case HomeTab::picture: return localizations.homeTabPicture();
    case HomeTab::pipPbp: return kvm ? localizations.homeTabPipPbp() : localizations.homeTabPipPbpNoKvm();
    case HomeTab::oledCare: return localizations.homeTabOledCare();
    case HomeTab::system: return localizations.homeTabSystem();
  }
  return localizations.homeTabGaming();
}

}  // namespace dravolin
