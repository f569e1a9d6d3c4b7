#include "features/hotkeys/shortcut.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dravolin {
namespace {

constexpr std::array<std::pair<Shortcut::Modifier, std::string_view>, 4> kModifierNames{{
    {Shortcut::ctrl, "Ctrl"},
    {Shortcut::alt, "Alt"},
    {Shortcut::shift, "Shift"},
    {Shortcut::meta, "Meta"},
}};

bool standsAlone(std::string_view key) {
  const bool functionKey = key.size() >= 2 && key.front() == 'F' && key[1] >= '1' && key[1] <= '9';
  return functionKey || key == "BrightnessUp" || key == "BrightnessDown";
}

}  // namespace

const std::vector<std::string>& shortcutKeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> keys;
    for (char letter = 'A'; letter <= 'Z'; ++letter) keys.emplace_back(1, letter);
    for (char digit = '0'; digit <= '9'; ++digit) keys.emplace_back(1, digit);
    for (int function = 1; function <= 24; ++function) {
      std::string name = "F";
      name += std::to_string(function);
      keys.push_back(std::move(name));
    }
    for (const char* key : {"Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End", "Insert", "Delete",
                            "Space", "BrightnessUp", "BrightnessDown"}) {
      keys.emplace_back(key);
    }
    return keys;
  }();
  return names;
}

std::string Shortcut::text() const {
  std::string out;
  for (const auto& [flag, name] : kModifierNames) {
    if ((modifiers & flag) != 0) out.append(name).append("+");
  }
  out += key;
  return out;
}

std::optional<Shortcut> parseShortcut(std::string_view text) {
  Shortcut shortcut;
  while (true) {
    const auto plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const auto part = text.substr(0, plus);
    const auto found = std::find_if(kModifierNames.begin(), kModifierNames.end(),
                                    [part](const auto& modifier) { return modifier.second == part; });
    if (found == kModifierNames.end() || (shortcut.modifiers & found->first) != 0) return std::nullopt;
    shortcut.modifiers = static_cast<std::uint8_t>(shortcut.modifiers | found->first);
    text.remove_prefix(plus + 1);
  }
  const auto& keys = shortcutKeyNames();
  if (std::find(keys.begin(), keys.end(), text) == keys.end()) return std::nullopt;
  shortcut.key = std::string(text);
  return shortcut;
}

std::optional<ShortcutProblem> shortcutProblem(const Shortcut& shortcut) {
  const auto commanding = Shortcut::ctrl | Shortcut::alt | Shortcut::meta;
  if ((shortcut.modifiers & commanding) == 0 && !standsAlone(shortcut.key)) return ShortcutProblem::needsModifier;
  return std::nullopt;
}

}  // namespace dravolin
