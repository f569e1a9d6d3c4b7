#include "features/controls/ddc_ci_unavailable_notice.h"

namespace dravolin {

DdcCiUnavailableNotice ddcCiUnavailableNotice(const AppLocalizations& localizations) {
  DdcCiUnavailableNotice notice{localizations.quickSettingsNotAvailable(), localizations.quickSettingsNotAvailableHint(),
                                {}};
  for (std::size_t i = 0; i < kDdcCiUnavailableReasonKeys.size(); ++i) {
    notice.reasons[i] = localizations.text(kDdcCiUnavailableReasonKeys[i]);
  }
  return notice;
}

}  // namespace dravolin
