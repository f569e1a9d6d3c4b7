#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "features/monitors/edid/edid_descriptor.h"

namespace dravolin {

// The two facts we take from a monitor's EDID base block: who made it and what it calls
// itself. Extension blocks are ignored.
struct EdidData {
  static constexpr std::size_t kBaseBlockSize = 128;

  std::string manufacturerId;                 // three characters, '@'..'_' for out-of-range codes
  std::array<EdidDescriptor, 4> descriptors;  // the four descriptor slots in slot order

  // None when fewer than 128 bytes are given or the 8-byte header is wrong. The checksum and
  // extension count are not checked: monitors with a wrong checksum still get their name.
  static std::optional<EdidData> parse(std::span<const std::uint8_t> bytes);

  // The text of the first name descriptor that has one.
  [[nodiscard]] std::optional<std::string> monitorName() const;
};

}  // namespace dravolin
