#pragma once

#include <memory>

#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {


// The model's picture-preset list: its first non-continuous 0xDC entry, or null.
std::shared_ptr<const NonContinuousVcpEntry> imageModeEntryOf(const VcpSpec& spec);

}  // namespace dravolin
