#pragma once

#include "core/theme/argb.h"
#include "core/theme/hct.h"
#include "core/theme/tonal_palette.h"

namespace dravolin {

// What the colour roles of a scheme are resolved from: the key palettes, light or dark, and
// the contrast level (-1 least, 0 standard, 1 most).
struct DynamicScheme {
  Hct source;
  bool isDark;
  double contrastLevel;
  TonalPalette primary;
  TonalPalette secondary;
  TonalPalette tertiary;
  TonalPalette neutral;
  TonalPalette neutralVariant;
  TonalPalette error;
};

// Material's "tonal spot" variant: calm, mid-chroma palettes all around the seed's hue, with a
// tertiary hue a sixth of the circle away.
DynamicScheme tonalSpotScheme(Argb seed, bool isDark, double contrastLevel);

}  // namespace dravolin
