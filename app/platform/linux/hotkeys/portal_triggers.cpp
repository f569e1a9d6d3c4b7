#include "platform/linux/hotkeys/portal_triggers.h"

#include <array>
#include <string_view>
#include <utility>

namespace dravolin {
namespace {

// Keys whose keysym name is not the shortcut's own name for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRenamedKeys{{
    {"PageUp", "Page_Up"},
    {"PageDown", "Page_Down"},
    {"Space", "space"},
    {"BrightnessUp", "XF86MonBrightnessUp"},
    {"BrightnessDown", "XF86MonBrightnessDown"},
}};

std::string keysymName(const std::string& key) {
  // Letters by their lower-case keysym, the one the key produces without Shift.
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return std::string(1, static_cast<char>(key[0] - 'A' + 'a'));
  for (const auto& [name, keysym] : kRenamedKeys) {
    if (name == key) return std::string(keysym);
  }
  return key;  // digits, F1–F24, the arrows, Home, End, Insert, Delete
}

}  // namespace

std::string portalTriggerOf(const Shortcut& shortcut) {
  std::string trigger;
  if (shortcut.modifiers & Shortcut::ctrl) trigger += "CTRL+";
  if (shortcut.modifiers & Shortcut::alt) trigger += "ALT+";
  if (shortcut.modifiers & Shortcut::shift) trigger += "SHIFT+";
  if (shortcut.modifiers & Shortcut::meta) trigger += "LOGO+";
  trigger += keysymName(shortcut.key);
  return trigger;
}

}  // namespace dravolin
