#pragma once

#include <chrono>

#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

inline constexpr std::chrono::milliseconds kDefaultImageModeDelay{600};

// How long the monitor needs after image mode (0xDC) is set to `value`.
std::chrono::milliseconds imageModeDelayForSpec(const VcpSpec& spec, int value);

}  // namespace dravolin
