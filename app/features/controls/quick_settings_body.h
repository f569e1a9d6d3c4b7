#pragma once

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {

// What the quick settings card shows below its title bar.
enum class QuickSettingsBodyKind {
  noMonitor,         // "No monitor selected"
  ddcCiUnavailable,  // the monitor's name and why nothing can be adjusted
  controls,          // the monitor's name, the sliders and (for the maker's models) the input source
};

QuickSettingsBodyKind quickSettingsBodyKind(const Monitor* selected);

// The input-source setting the card offers under the sliders: the first option list with code
// 0x60 of a model with OSD tabs, else none. The row itself is the setting row of the category
// cards, always enabled here (no dependency rules apply to it).
VcpEntryPtr quickInputSourceEntry(const VcpSpec& spec);

// Everything the card sends goes ahead of other traffic while the card is on screen, and
// behind it while the card is hidden.
constexpr VcpPriority quickSettingsPriority(bool cardVisible) {
  return cardVisible ? VcpPriority::high : VcpPriority::low;
}

}  // namespace dravolin
