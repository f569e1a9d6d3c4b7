#pragma once

#include <array>
#include <string>

#include "core/locale/app_localizations.h"

namespace dravolin {

// The explanation the quick settings card gives for a monitor that does not answer DDC/CI.
struct DdcCiUnavailableNotice {
  std::string title;
  std::string hint;
  std::array<std::string, 4> reasons;
  friend bool operator==(const DdcCiUnavailableNotice&, const DdcCiUnavailableNotice&) = default;
};

inline constexpr std::array<StringKey, 4> kDdcCiUnavailableReasonKeys = {
    StringKey::quickSettingsReason1, StringKey::quickSettingsReason2, StringKey::quickSettingsReason3,
    StringKey::quickSettingsReason4};

DdcCiUnavailableNotice ddcCiUnavailableNotice(const AppLocalizations& localizations);

}  // namespace dravolin
