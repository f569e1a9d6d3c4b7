#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "features/monitors/edid/edid_descriptor.h"

namespace dravolin {

// What we take from a monitor's EDID base block: who made it, what it calls itself and its
// serial number. Extension blocks are ignored.
struct EdidData {
  static constexpr std::size_t kBaseBlockSize = 128;

  std::string manufacturerId;                 // three characters, '@'..'_' for out-of-range codes
  std::array<EdidDescriptor, 4> descriptors;  // the four descriptor slots in slot order
  std::uint32_t serialNumber = 0;             // bytes 12-15; 0 when the maker left it out

  // None when fewer than 128 bytes are given or the 8-byte header is wrong. The checksum and
  // extension count are not checked: monitors with a wrong checksum still get their name.
  static std::optional<EdidData> parse(std::span<const std::uint8_t> bytes);

  // The text of the first name descriptor that has one.
  [[nodiscard]] std::optional<std::string> monitorName() const;
  // The serial text descriptor, else the serial number in decimal; "" when there is neither.
  [[nodiscard]] std::string serialText() const;
};

}  // namespace dravolin
