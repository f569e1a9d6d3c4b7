#pragma once

#include <string>

#include "core/providers/provider_container.h"

namespace dravolin {

// The display server the interface runs on, as far as global shortcuts care.
enum class DisplayServer { x11, wayland, none };

// The one choice of global shortcuts: key grabs on an X11 display (`x11Display`, "" for
// $DISPLAY), and on a Wayland session, without a display or on Windows none, saying why.
void useGlobalShortcutsBackend(ProviderContainer& container, DisplayServer server, const std::string& x11Display = "");

}  // namespace dravolin
