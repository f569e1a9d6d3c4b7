#pragma once

#include <map>
#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The order in which a profile's `values` go to `monitor`: a setting comes after every
// setting that governs it, so it is read, compared and written only once what decides its
// lock and its value is in place. What governs what is worked out from the model's data:
// the codes the dependency rules (and the picture tab's HDR lock) look at for it, the codes a
// picture preset change alters, the dynamic range that decides which presets are offered,
// and the writes that imply other writes (volume before mute). Settings no relation orders
// keep the table's order; settings that govern one another in a loop (aim point and sniper
// scope) go together, in the table's order, and the apply comes back to those a loop left
// locked.
std::vector<int> profileApplyOrder(const VcpSpec& spec, const Monitor& monitor, const std::map<int, int>& values);

}  // namespace dravolin
