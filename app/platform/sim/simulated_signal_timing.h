#pragma once

#include <cstdint>

namespace dravolin {

// The video timing a monitor measures on its input, for the frequency readings it reports
// (0xAC, 0xAD, 0xAE) and the detailed timing of its EDID. Blanking follows CVT reduced
// blanking: 160 pixels per line and at least 460 µs of vertical blanking per frame.
struct SimulatedSignalTiming {
  std::uint32_t horizontalTotal = 0;    // pixels per line, blanking included
  std::uint32_t verticalTotal = 0;      // lines per frame, blanking included
  std::uint32_t hFrequencyHz = 0;       // lines per second
  std::uint32_t pixelClockKHz = 0;
  std::uint32_t vFrequencyCentiHz = 0;  // frames per second × 100
  friend bool operator==(const SimulatedSignalTiming&, const SimulatedSignalTiming&) = default;
};

// All zero when a dimension or the rate is zero.
SimulatedSignalTiming simulatedSignalTiming(std::uint32_t width, std::uint32_t height, std::uint32_t refreshRate);

}  // namespace dravolin
