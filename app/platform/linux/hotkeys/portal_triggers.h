#pragma once

#include <string>

#include "features/hotkeys/shortcut.h"

namespace dravolin {

// A shortcut as the desktop portal's preferred trigger names it: the modifiers CTRL, ALT, SHIFT
// and LOGO, then the key's xkbcommon keysym name, joined by "+" ("CTRL+ALT+Up",
// "LOGO+XF86MonBrightnessUp").
std::string portalTriggerOf(const Shortcut& shortcut);

}  // namespace dravolin
