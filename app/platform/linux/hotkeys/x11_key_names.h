#pragma once

#include <cstdint>
#include <optional>

#include "features/hotkeys/shortcut.h"

namespace dravolin {

// The X11 names of a shortcut: the keysym of its key and the modifier mask of its modifiers
// (Ctrl = Control, Alt = Mod1, Shift, Meta = Mod4, as X servers map them by default).
std::optional<std::uint32_t> x11KeysymOf(const std::string& key);
std::uint16_t x11ModifiersOf(std::uint8_t modifiers);

// The lock modifiers a key press may carry without meaning anything: Caps Lock and Num Lock
// (Mod2). A grab is made once per combination of them, and presses are read without them.
inline constexpr std::uint16_t kX11CapsLock = 0x0002;
inline constexpr std::uint16_t kX11NumLock = 0x0010;
inline constexpr std::uint16_t kX11ShortcutModifiers = 0x0001 | 0x0004 | 0x0008 | 0x0040;

}  // namespace dravolin
