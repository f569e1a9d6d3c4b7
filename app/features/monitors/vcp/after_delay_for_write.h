#pragma once

#include <cstdint>

#include "core/loop/event_loop.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// How long the whole gate stays idle after writing `value` to `code` on `monitor`: monitors
// need longer after resets, image-mode changes and HDR gate changes than after other commands.
Duration afterDelayForWrite(std::uint8_t code, std::uint32_t value, const Monitor& monitor);

}  // namespace dravolin
