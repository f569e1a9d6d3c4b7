#include "platform/sim/simulated_signal_timing.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

constexpr std::uint32_t kHorizontalBlanking = 160;
constexpr double kMinVerticalBlankingMicros = 460.0;
constexpr std::uint32_t kMinVerticalBlankingLines = 14;  // front porch 3 + sync 5 + back porch 6

}  // namespace

SimulatedSignalTiming simulatedSignalTiming(std::uint32_t width, std::uint32_t height, std::uint32_t refreshRate) {
  if (width == 0 || height == 0 || refreshRate == 0) return {};
  const double frameMicros = 1'000'000.0 / refreshRate;
  const double linePeriodEstimate = (frameMicros - kMinVerticalBlankingMicros) / height;
  std::uint32_t blankingLines = kMinVerticalBlankingLines;
  if (linePeriodEstimate > 0) {
    blankingLines = std::max(blankingLines,
                             static_cast<std::uint32_t>(std::floor(kMinVerticalBlankingMicros / linePeriodEstimate)) + 1);
  }
  SimulatedSignalTiming timing;
  timing.horizontalTotal = width + kHorizontalBlanking;
  timing.verticalTotal = height + blankingLines;
  timing.hFrequencyHz = refreshRate * timing.verticalTotal;
  timing.pixelClockKHz = static_cast<std::uint32_t>(
      (static_cast<std::uint64_t>(timing.hFrequencyHz) * timing.horizontalTotal + 500) / 1000);
  timing.vFrequencyCentiHz = refreshRate * 100;
  return timing;
}

}  // namespace dravolin
