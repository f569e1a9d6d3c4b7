#include "features/controls/quick_settings_body.h"

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {

QuickSettingsBodyKind quickSettingsBodyKind(const Monitor* selected) {
  if (selected == nullptr) return QuickSettingsBodyKind::noMonitor;
  return selected->ddcCiSupported ? QuickSettingsBodyKind::controls : QuickSettingsBodyKind::ddcCiUnavailable;
}

std::string quickControlsKey(const Monitor& monitor) { return "quick-controls-" + monitor.id; }

std::string quickInputSourceKey(const Monitor& monitor) { return "quick-input-source-" + monitor.id; }

const NonContinuousVcpEntry* quickInputSourceEntry(const VcpSpec& spec) {
  if (!spec.osdTabsEnabled) return nullptr;
  for (const auto& entry : spec.entries) {
    if (entry->code != kInputSelectCode) continue;
    if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(*entry)) return options;
  }
  return nullptr;
}

}  // namespace dravolin
