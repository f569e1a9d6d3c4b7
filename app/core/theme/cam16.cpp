#include "core/theme/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravolin {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Hue-dependent eccentricity; it scales colourfulness by where the hue lies on the circle.
double eccentricity(double hueRadians) { return 0.25 * (std::cos(hueRadians + 2.0) + 3.8); }

// The chroma/colourfulness link depends on the background through n only.
double chromaBackgroundFactor(const ViewingConditions& conditions) {
  return std::pow(1.64 - std::pow(0.29, conditions.n), 0.73);
}

double compress(double adapted, double fl) {
  const double factor = std::pow(fl * std::abs(adapted) / 100.0, 0.42);
  return std::copysign(400.0 * factor / (factor + 27.13), adapted);
}

double decompress(double response, double fl) {
  const double magnitude = std::abs(response);
  const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
  return std::copysign(100.0 / fl * std::pow(base, 1.0 / 0.42), response);
}

}  // namespace

Cam16 cam16FromXyz(const Vec3& xyz, const ViewingConditions& conditions) {
  const Vec3 cone = multiply(kConeFromXyz, xyz);
  Vec3 response{};
  for (std::size_t i = 0; i < 3; ++i) {
    response[i] = compress(conditions.rgbD[i] * cone[i], conditions.fl);
  }
  const auto [r, g, b] = response;

  // Opponent red-green (a) and yellow-blue (b) signals.
  const double a = (11.0 * r - 12.0 * g + b) / 11.0;
  const double yb = (r + g - 2.0 * b) / 9.0;
  const double u = (20.0 * r + 20.0 * g + 21.0 * b) / 20.0;
  const double p2 = (40.0 * r + 20.0 * g + b) / 20.0;

  const double hue = sanitizeDegrees(std::atan2(yb, a) / kRadiansPerDegree);
  const double achromatic = p2 * conditions.nbb;
  const double j = 100.0 * std::pow(achromatic / conditions.aw, conditions.c * conditions.z);

  const double p1 = 50000.0 / 13.0 * eccentricity(hue * kRadiansPerDegree) * conditions.nc * conditions.ncb;
  const double t = p1 * std::hypot(a, yb) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * chromaBackgroundFactor(conditions);
  return Cam16{.hue = hue, .chroma = alpha * std::sqrt(j / 100.0), .j = j};
}

Cam16 cam16FromArgb(Argb argb) { return cam16FromXyz(xyzFromArgb(argb), ViewingConditions::standard()); }

Vec3 xyzFromCam16(double j, double chroma, double hue, const ViewingConditions& conditions) {
  const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / chromaBackgroundFactor(conditions), 1.0 / 0.9);
  const double hueRadians = hue * kRadiansPerDegree;
  const double hueCos = std::cos(hueRadians);
  const double hueSin = std::sin(hueRadians);

  const double achromatic = conditions.aw * std::pow(j / 100.0, 1.0 / conditions.c / conditions.z);
  const double p1 = eccentricity(hueRadians) * (50000.0 / 13.0) * conditions.nc * conditions.ncb;
  const double p2 = achromatic / conditions.nbb;
  const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hueCos + 108.0 * t * hueSin);
  const double a = gamma * hueCos;
  const double b = gamma * hueSin;

  const Vec3 response{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0, (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                      (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
  Vec3 cone{};
  for (std::size_t i = 0; i < 3; ++i) {
    cone[i] = decompress(response[i], conditions.fl) / conditions.rgbD[i];
  }
  return multiply(kXyzFromCone, cone);
}

}  // namespace dravolin
