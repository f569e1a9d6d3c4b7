#pragma once

#include <set>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The lock rows the KRE and VXE models share: image modes and colour space lock picture
// settings, FreeSync locks `freeSyncTargets` (aspect ratio, and BFI on the KRE27FWM).
std::vector<VcpLockWhen> kreVxeLockRows(std::set<int> freeSyncTargets);

// The lock rows VX27HN and VX34HNT share; MPRT locks `mprtTargets`.
std::vector<VcpLockWhen> vxLockRows(std::set<int> mprtTargets);

}  // namespace dravolin
