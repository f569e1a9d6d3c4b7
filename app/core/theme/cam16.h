#pragma once

#include "core/theme/argb.h"
#include "core/theme/color_math.h"
#include "core/theme/viewing_conditions.h"

namespace dravolin {

// The CAM16 appearance correlates HCT is built from: hue angle (degrees), chroma and lightness J.
struct Cam16 {
  double hue;
  double chroma;
  double j;
};

Cam16 cam16FromXyz(const Vec3& xyz, const ViewingConditions& conditions);
Cam16 cam16FromArgb(Argb argb);

// The inverse model: the XYZ of the colour with these correlates, which may lie outside sRGB.
Vec3 xyzFromCam16(double j, double chroma, double hue, const ViewingConditions& conditions);

}  // namespace dravolin
