#pragma once

#include <cstdint>
#include <optional>

namespace dravolin {

// What one monitor's brightness is at the ends of the linked slider, so that monitors of
// different luminance look matched along the whole range. The ends may be reversed.
struct BrightnessCalibration {
  static constexpr int kMaximum = 100;
  int atLinked0 = 0;
  int atLinked100 = kMaximum;
  friend bool operator==(const BrightnessCalibration&, const BrightnessCalibration&) = default;
};

// Both ends within 0 … kMaximum.
BrightnessCalibration clampedCalibration(BrightnessCalibration calibration);

// The monitor's brightness at linked `level` (0 … 100): a straight line between the two ends,
// rounded to the nearest step and never above the monitor's `maximum`.
std::uint32_t calibratedBrightness(const BrightnessCalibration& calibration, int level, std::uint32_t maximum);

// The linked level (0 … 100) a monitor at `brightness` stands for: the inverse of the line,
// clamped to its ends; none when both ends are equal (every level gives that brightness).
std::optional<int> linkedLevelOf(const BrightnessCalibration& calibration, std::uint32_t brightness);

}  // namespace dravolin
