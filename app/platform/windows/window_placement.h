#pragma once

#include "platform/windows/win32_api.h"

namespace dravolin {

// Centres the runner's main window on the whole rectangle (taskbar included) of the monitor
// under the mouse pointer, or the monitor nearest to it, keeping the window's size, Z order
// and activation. A window larger than the monitor gets a negative offset: it is centred, not
// clamped. When a step fails (no pointer, monitor, window or rectangle, a native allocation,
// an entry point) nothing moves; nothing is raised.
void centerWindowOnCursorScreen(Win32Api& win32);

}  // namespace dravolin
