#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dravolin {

// What a simulated monitor writes into its EDID.
struct SimulatedEdidSource {
  std::string manufacturerId;  // three letters A-Z
  std::string displayName;     // printable ASCII; the first 13 characters are kept
  std::uint16_t productCode = 0;
  std::uint32_t serialNumber = 0;
  std::uint32_t width = 1920;  // preferred mode, written as a 60 Hz detailed timing
  std::uint32_t height = 1080;
  std::uint32_t maxRefreshRate = 60;  // for the range limits
};

// A valid EDID 1.4 base block (header, maker, product, serial, the preferred mode, the display
// name, range limits and a serial-number text; no extensions; correct checksum). Throws
// std::invalid_argument for a manufacturer id that is not three letters A-Z.
std::array<std::uint8_t, 128> buildSimulatedEdid(const SimulatedEdidSource& source);

// A stable product code for a model name, so the same model always reports the same code.
std::uint16_t simulatedProductCode(std::string_view model);

}  // namespace dravolin
