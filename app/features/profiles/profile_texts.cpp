/*
 * Picks the text for a skipped value: the two profile keys are compared by content here, and any
 * other key goes on to the dependency rules' lookup.
 */
#include "features/profiles/profile_texts.h"

#include "features/monitors/rules/vcp_texts.h"
#include "features/profiles/profile_write_check.h"

namespace dravolin {

std::string localizedProfileReason(const AppLocalizations& localizations, std::string_view key) {
  if (key == kProfileValueNotOffered) return localizations.profileSkipValueNotOffered();
  if (key == kProfilePresetOfOtherRange) return localizations.profileSkipPresetOtherRange();
  return localizedVcpReason(localizations, key);
}

}  // namespace dravolin
