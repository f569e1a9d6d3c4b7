#include "features/home/image_mode_entry.h"

namespace dravolin {

std::shared_ptr<const NonContinuousVcpEntry> imageModeEntryOf(const VcpSpec& spec) {
  for (const VcpEntryPtr& entry : spec.entries) {
    if (entry->code == kVcpImageModeCode && vcpEntryAs<NonContinuousVcpEntry>(*entry) != nullptr) {
      return std::static_pointer_cast<const NonContinuousVcpEntry>(entry);
    }
  }
  return nullptr;
}

}  // namespace dravolin
