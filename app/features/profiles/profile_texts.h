#pragma once

#include <string>
#include <string_view>

#include "core/locale/app_localizations.h"

namespace dravolin {

// The text of a reason a profile's value was skipped: the profile's own reasons and the
// dependency rules' lock reasons, in the language of `localizations`; any other key unchanged.
std::string localizedProfileReason(const AppLocalizations& localizations, std::string_view key);

}  // namespace dravolin
