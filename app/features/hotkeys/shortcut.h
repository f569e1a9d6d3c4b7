#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravolin {

// A key combination as the settings file and the platforms' grabs name it, independent of any
// toolkit: modifiers in a fixed order, then one key, joined by "+" ("Ctrl+Alt+Up", "F13",
// "Meta+BrightnessUp"). Meta is the Windows / Super key.
struct Shortcut {
  enum Modifier : std::uint8_t { ctrl = 1, alt = 2, shift = 4, meta = 8 };
  std::uint8_t modifiers = 0;
  std::string key;  // one of shortcutKeyNames()

  [[nodiscard]] std::string text() const;
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
  friend auto operator<=>(const Shortcut&, const Shortcut&) = default;
};

// Every key a shortcut may end in: A–Z, 0–9, F1–F24, the arrows, the navigation block, Space,
// and the keyboard's own brightness keys.
const std::vector<std::string>& shortcutKeyNames();

// Reads "Ctrl+Alt+Up" back; none for unknown keys or modifiers, repeats, or no key.
std::optional<Shortcut> parseShortcut(std::string_view text);

// Why a combination cannot be a global shortcut, if it cannot: a key that types text or moves
// the cursor would be taken from every application, so it needs Ctrl, Alt or Meta. Function
// keys and the brightness keys may stand alone.
enum class ShortcutProblem { needsModifier };
std::optional<ShortcutProblem> shortcutProblem(const Shortcut& shortcut);

}  // namespace dravolin
