#pragma once

#include "core/theme/color_math.h"

namespace dravolin {

// CAT16 cone-response matrix from XYZ, used both for adaptation to the white point and by CAM16.
inline constexpr Mat3 kConeFromXyz{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};
inline constexpr Mat3 kXyzFromCone = inverse(kConeFromXyz);

// The CAM16 parameters that depend only on the viewing environment, derived once so that
// every colour conversion is a few multiplications and powers.
struct ViewingConditions {
  double n;       // background luminance relative to white
  double aw;      // achromatic response of white
  double nbb;     // brightness background factor
  double ncb;     // chromatic background factor, equal to nbb
  double c;       // surround exponent
  double nc;      // chromatic induction factor
  double fl;      // luminance-level adaptation factor
  double fLRoot;  // fl^0.25
  double z;       // base exponential nonlinearity
  Vec3 rgbD;      // per-cone degree-of-adaptation gains

  // adaptingLuminance in cd/m², backgroundLstar as L*, surround from 0 (dark) to 2 (average).
  static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                double surround, bool discountingIlluminant);

  // Material's default: D65 white, adapting luminance of a mid-grey (L* 50) under 200 lux,
  // mid-grey background, average surround, illuminant not discounted.
  static const ViewingConditions& standard();
};

}  // namespace dravolin
