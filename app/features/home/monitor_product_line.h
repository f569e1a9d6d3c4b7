#pragma once

#include "features/monitors/model/monitor.h"

namespace dravolin {

// The maker's product line a monitor belongs to, which picks its card wallpaper and the
// scene's background; every other maker's monitor is `otherMaker` whatever its name.
enum class MonitorProductLine { otherMaker, vx, kr, lm };

// By the manufacturer id (trimmed, any case) and the model name's prefix (trimmed, any case).
MonitorProductLine productLineOf(const Monitor& monitor);

}  // namespace dravolin
