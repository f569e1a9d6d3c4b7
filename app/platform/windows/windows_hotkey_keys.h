#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dravolin {

// The Windows names of a shortcut for RegisterHotKey: the virtual-key code of its key (none for
// the brightness keys, which Windows keeps to itself and gives no virtual key) and the MOD_*
// flags of its modifiers (Meta = the Windows key). No MOD_NOREPEAT: a held key repeats, as a
// slider drags.
std::optional<std::uint32_t> windowsVirtualKeyOf(const std::string& key);
std::uint32_t windowsHotkeyModifiersOf(std::uint8_t modifiers);

}  // namespace dravolin
