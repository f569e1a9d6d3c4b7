#pragma once

#include "core/providers/provider_container.h"

namespace dravolin {

// Points the application's platform services at Windows: enumeration through the display
// devices, the registry and the display configuration, DDC/CI through dxva2, the tray icon
// on its worker thread and the identify overlay. Call before anything reads those providers.
// Windows only.
void useWindowsPlatform(ProviderContainer& container);

// Centres the runner's main window on the monitor under the mouse pointer (see
// window_placement.h); never fails visibly.
void centerWindowOnCursorScreen();

}  // namespace dravolin
