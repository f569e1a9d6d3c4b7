#pragma once

#include "core/theme/argb.h"

namespace dravolin {

// The sRGB colour with CAM16 hue `hue` (degrees) and L* `tone` whose CAM16 chroma is `chroma`;
// when sRGB holds no such colour, the most chromatic one it holds with that hue and tone.
// Tones at 0 or 100, and zero chroma, give the grey of that tone.
Argb solveHct(double hue, double chroma, double tone);

}  // namespace dravolin
