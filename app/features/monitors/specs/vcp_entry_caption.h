#pragma once

#include <string>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The entry's first name, else its id. Source text: screens localize it.
std::string resolveVcpEntryCaption(const VcpSpecEntry& entry);

}  // namespace dravolin
