#include "features/controls/linked_brightness/brightness_calibration.h"

#include <algorithm>
#include <cmath>

namespace dravolin {

BrightnessCalibration clampedCalibration(BrightnessCalibration calibration) {
  calibration.atLinked0 = std::clamp(calibration.atLinked0, 0, BrightnessCalibration::kMaximum);
  calibration.atLinked100 = std::clamp(calibration.atLinked100, 0, BrightnessCalibration::kMaximum);
  return calibration;
}

std::uint32_t calibratedBrightness(const BrightnessCalibration& calibration, int level, std::uint32_t maximum) {
  const auto ends = clampedCalibration(calibration);
  const double share = std::clamp(level, 0, 100) / 100.0;
  const double value = ends.atLinked0 + (ends.atLinked100 - ends.atLinked0) * share;
  return std::min(static_cast<std::uint32_t>(std::lround(value)), maximum);
}

std::optional<int> linkedLevelOf(const BrightnessCalibration& calibration, std::uint32_t brightness) {
  const auto ends = clampedCalibration(calibration);
  if (ends.atLinked0 == ends.atLinked100) return std::nullopt;
  const double share = (static_cast<double>(brightness) - ends.atLinked0) / (ends.atLinked100 - ends.atLinked0);
  return static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 100));
}

}  // namespace dravolin
