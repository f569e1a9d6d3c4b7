#include "features/monitors/specs/vcp_entry_caption.h"

namespace dravolin {

std::string resolveVcpEntryCaption(const VcpSpecEntry& entry) {
  return entry.names.empty() ? entry.id : entry.names.front().text;
}

}  // namespace dravolin
