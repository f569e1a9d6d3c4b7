#pragma once

#include <string>

#include "core/locale/app_localizations.h"
#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// The tab's caption; the PIP/PBP tab names KVM only when the monitor has KVM controls.
const std::string& homeTabLabel(const AppLocalizations& localizations, HomeTab tab, bool kvm);

}  // namespace dravolin
