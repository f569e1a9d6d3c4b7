#pragma once

#include "core/providers/provider_container.h"

namespace dravolin {

// Points the monitor services at Windows: enumeration through the display devices, the
// registry and the display configuration, DDC/CI through dxva2. Call before anything reads
// those providers. Windows only.
void useWindowsPlatform(ProviderContainer& container);

// Points the application's desktop services at Windows' own, whichever monitors it talks to:
// the tray icon on its worker thread and the identify overlay windows. Windows only.
void useWindowsDesktopServices(ProviderContainer& container);

// Centres the runner's main window on the monitor under the mouse pointer (see
// window_placement.h); never fails visibly.
void centerWindowOnCursorScreen();

}  // namespace dravolin
