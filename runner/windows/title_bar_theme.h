#pragma once

#include <windows.h>

namespace dravolin::runner {

// Makes the title bar of `window` dark when the user's apps use the dark mode and light when
// they use the light mode; leaves it alone when the setting cannot be read or the system has no
// desktop window manager to ask.
void applyTitleBarTheme(HWND window);

}  // namespace dravolin::runner
