#include "core/theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravolin {
namespace {

double lerp(double from, double to, double amount) { return from + (to - from) * amount; }

// The post-adaptation compression of a cone response; the adapted white feeds aw.
double compressed(double adapted) {
  const double factor = std::pow(std::abs(adapted), 0.42);
  return 400.0 * factor / (factor + 27.13);
}

}  // namespace

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountingIlluminant) {
  // A black background would make n zero and the exponents degenerate.
  backgroundLstar = std::max(0.1, backgroundLstar);
  const Vec3 coneWhite = multiply(kConeFromXyz, whitePoint);

  const double f = 0.8 + surround / 10.0;
  const double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
  const double d = discountingIlluminant
                       ? 1.0
                       : std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
  const Vec3 rgbD{d * (100.0 / coneWhite[0]) + 1.0 - d, d * (100.0 / coneWhite[1]) + 1.0 - d,
                  d * (100.0 / coneWhite[2]) + 1.0 - d};

  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);

  const double n = yFromLstar(backgroundLstar) / whitePoint[1];
  const double z = 1.48 + std::sqrt(n);
  const double nbb = 0.725 / std::pow(n, 0.2);

  Vec3 whiteResponse{};
  for (std::size_t i = 0; i < 3; ++i) {
    whiteResponse[i] = compressed(fl * rgbD[i] * coneWhite[i] / 100.0);
  }
  const double aw = (2.0 * whiteResponse[0] + whiteResponse[1] + 0.05 * whiteResponse[2]) * nbb;

  return ViewingConditions{
      .n = n,
      .aw = aw,
      .nbb = nbb,
      .ncb = nbb,
      .c = c,
      .nc = f,
      .fl = fl,
      .fLRoot = std::pow(fl, 0.25),
      .z = z,
      .rgbD = rgbD,
  };
}

const ViewingConditions& ViewingConditions::standard() {
  static const ViewingConditions conditions =
      make(kWhitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
  return conditions;
}

}  // namespace dravolin
