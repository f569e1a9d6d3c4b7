#include "features/controls/quick_settings_body.h"

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

QuickSettingsBodyKind quickSettingsBodyKind(const Monitor* selected) {
  if (selected == nullptr) return QuickSettingsBodyKind::noMonitor;
  return selected->ddcCiSupported ? QuickSettingsBodyKind::controls : QuickSettingsBodyKind::ddcCiUnavailable;
}

VcpEntryPtr quickInputSourceEntry(const VcpSpec& spec) {
  if (!spec.osdTabsEnabled) return nullptr;
  for (const auto& entry : spec.entries) {
    if (entry->code == kInputSelectCode && vcpEntryAs<NonContinuousVcpEntry>(*entry) != nullptr) return entry;
  }
  return nullptr;
}

}  // namespace dravolin
