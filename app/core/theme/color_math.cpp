#include "core/theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

// CIE constants for the linear segment of L* near black: ε = (6/29)³, κ = (29/3)³.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }

double labInverseF(double ft) {
  const double cubed = ft * ft * ft;
  return cubed > kEpsilon ? cubed : (116.0 * ft - 16.0) / kKappa;
}

std::uint8_t roundedChannel(double linear) {
  const double value = std::round(delinearized(linear));
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

double linearized(std::uint8_t channel) {
  const double normalized = channel / 255.0;
  const double linear = normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4);
  return linear * 100.0;
}

double delinearized(double linear) {
  const double normalized = linear / 100.0;
  const double encoded = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return encoded * 255.0;
}

Vec3 linearRgbFromArgb(Argb argb) {
  return {linearized(redOf(argb)), linearized(greenOf(argb)), linearized(blueOf(argb))};
}

Argb argbFromLinearRgb(const Vec3& linear) {
  return argbFromRgb(roundedChannel(linear[0]), roundedChannel(linear[1]), roundedChannel(linear[2]));
}

Vec3 xyzFromArgb(Argb argb) { return multiply(kXyzFromLinearRgb, linearRgbFromArgb(argb)); }

double yFromLstar(double lstar) { return 100.0 * labInverseF((lstar + 16.0) / 116.0); }

double lstarFromY(double y) { return 116.0 * labF(y / 100.0) - 16.0; }

double lstarFromArgb(Argb argb) { return lstarFromY(xyzFromArgb(argb)[1]); }

Argb argbFromLstar(double lstar) {
  const std::uint8_t channel = roundedChannel(yFromLstar(lstar));
  return argbFromRgb(channel, channel, channel);
}

double sanitizeDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  // A tiny negative remainder rounds up to 360 when shifted.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

}  // namespace dravolin
