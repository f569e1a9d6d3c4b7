#include "platform/windows/windows_hotkey_keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "features/hotkeys/shortcut.h"
#include "platform/windows/win32_types.h"

namespace dravolin {
namespace {

// From the virtual-key code table (VK_PRIOR, VK_NEXT, ...).
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 11> kNamedKeys{{
    {"Up", 0x26},
    {"Down", 0x28},
    {"Left", 0x25},
    {"Right", 0x27},
    {"PageUp", 0x21},
    {"PageDown", 0x22},
    {"Home", 0x24},
    {"End", 0x23},
    {"Insert", 0x2D},
    {"Delete", 0x2E},
    {"Space", 0x20},
}};

constexpr std::uint32_t kVirtualKeyF1 = 0x70;

}  // namespace

std::optional<std::uint32_t> windowsVirtualKeyOf(const std::string& key) {
  // Letters and digits are their own upper-case ASCII codes.
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
    return static_cast<std::uint32_t>(key[0]);
  }
  if (key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const auto number = std::stoi(key.substr(1));
    if (number >= 1 && number <= 24) return kVirtualKeyF1 + static_cast<std::uint32_t>(number - 1);
  }
  for (const auto& [name, code] : kNamedKeys) {
    if (name == key) return code;
  }
  return std::nullopt;
}

std::uint32_t windowsHotkeyModifiersOf(std::uint8_t modifiers) {
  std::uint32_t flags = 0;
  if (modifiers & Shortcut::alt) flags |= kModAlt;
  if (modifiers & Shortcut::ctrl) flags |= kModControl;
  if (modifiers & Shortcut::shift) flags |= kModShift;
  if (modifiers & Shortcut::meta) flags |= kModWin;
  return flags;
}

}  // namespace dravolin
