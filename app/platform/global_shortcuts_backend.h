#pragma once

#include <string>

#include "core/providers/provider_container.h"

namespace dravolin {

// The display server the interface runs on, as far as global shortcuts care.
enum class DisplayServer { x11, wayland, none };

// Where the shortcuts' services are found; "" is the session's own ($DISPLAY, the user's
// session bus). Tests point them at private ones.
struct GlobalShortcutsEndpoints {
  std::string x11Display;
  std::string sessionBus;
};

// The one choice of global shortcuts: key grabs on an X11 display, the desktop portal on a
// Wayland session (saying why where the desktop offers none), RegisterHotKey on Windows, and
// without a display none, saying why.
void useGlobalShortcutsBackend(ProviderContainer& container, DisplayServer server,
                               GlobalShortcutsEndpoints endpoints = {});

}  // namespace dravolin
