#pragma once

#include <QString>
#include <optional>

#include "features/hotkeys/shortcut.h"

namespace dravolin {

// A key press as Qt reports it, as a shortcut; none while only modifiers are down or for a key
// a shortcut cannot end in.
std::optional<Shortcut> shortcutFromQtKey(int key, Qt::KeyboardModifiers modifiers);

// How the platform writes a shortcut ("Ctrl+Alt+Up", "Meta" as this system names that key).
QString nativeShortcutText(const Shortcut& shortcut);

}  // namespace dravolin
