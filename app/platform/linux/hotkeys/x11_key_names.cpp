#include "platform/linux/hotkeys/x11_key_names.h"

#include <array>
#include <string_view>
#include <utility>

namespace dravolin {
namespace {

// From the X11 keysym tables (keysymdef.h, XF86keysym.h).
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 13> kNamedKeysyms{{
    {"Up", 0xff52},
    {"Down", 0xff54},
    {"Left", 0xff51},
    {"Right", 0xff53},
    {"PageUp", 0xff55},
    {"PageDown", 0xff56},
    {"Home", 0xff50},
    {"End", 0xff57},
    {"Insert", 0xff63},
    {"Delete", 0xffff},
    {"Space", 0x0020},
    {"BrightnessUp", 0x1008ff02},
    {"BrightnessDown", 0x1008ff03},
}};

constexpr std::uint32_t kKeysymF1 = 0xffbe;

}  // namespace

std::optional<std::uint32_t> x11KeysymOf(const std::string& key) {
  // Letters grab by their lower-case keysym, the one the key produces without Shift.
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return static_cast<std::uint32_t>(key[0] - 'A' + 'a');
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return static_cast<std::uint32_t>(key[0]);
  if (key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const auto number = std::stoi(key.substr(1));
    if (number >= 1 && number <= 24) return kKeysymF1 + static_cast<std::uint32_t>(number - 1);
  }
  for (const auto& [name, keysym] : kNamedKeysyms) {
    if (name == key) return keysym;
  }
  return std::nullopt;
}

std::uint16_t x11ModifiersOf(std::uint8_t modifiers) {
  std::uint16_t mask = 0;
  if (modifiers & Shortcut::shift) mask |= 0x0001;
  if (modifiers & Shortcut::ctrl) mask |= 0x0004;
  if (modifiers & Shortcut::alt) mask |= 0x0008;
  if (modifiers & Shortcut::meta) mask |= 0x0040;
  return mask;
}

}  // namespace dravolin
