#pragma once

#include <array>
#include <cstdint>

#include "core/theme/argb.h"

namespace dravolin {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr Vec3 multiply(const Mat3& matrix, const Vec3& vector) {
  Vec3 result{};
  for (std::size_t row = 0; row < 3; ++row) {
    result[row] = matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
  }
  return result;
}

// Inverse by cofactors; only used on the fixed, well-conditioned colour matrices below, so
// the inverses are derived at compile time instead of being typed in with fewer digits.
constexpr Mat3 inverse(const Mat3& m) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  return Mat3{{
      {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
      {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
      {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
  }};
}

// Linear sRGB (0..100) to CIE XYZ (0..100) under D65. The middle row gives the luminance Y.
inline constexpr Mat3 kXyzFromLinearRgb{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};
inline constexpr Mat3 kLinearRgbFromXyz = inverse(kXyzFromLinearRgb);

inline constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};

// An sRGB channel (0..255) to linear light (0..100).
double linearized(std::uint8_t channel);
// Linear light (0..100) to an sRGB channel on the 0..255 scale, not rounded or clamped.
double delinearized(double linear);

Vec3 linearRgbFromArgb(Argb argb);
// Rounds each channel to the nearest 8-bit value; out-of-range light is clamped.
Argb argbFromLinearRgb(const Vec3& linear);
Vec3 xyzFromArgb(Argb argb);

// CIE L* (0..100) and relative luminance Y (0..100).
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
// The grey with this L*.
Argb argbFromLstar(double lstar);

// An angle in degrees brought into [0, 360).
double sanitizeDegrees(double degrees);

}  // namespace dravolin
