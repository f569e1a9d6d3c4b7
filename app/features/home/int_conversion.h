#pragma once

#include <cmath>
#include <limits>

namespace dravolin {

// Whole numbers from enumeration values that might be out of range or not numbers at all;
// casting those directly would be undefined.
inline int clampedInt(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  if (value >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Towards zero.
inline int truncatedInt(double value) { return clampedInt(std::trunc(value)); }
// To the nearest, halves away from zero.
inline int roundedInt(double value) { return clampedInt(std::round(value)); }

}  // namespace dravolin
