#include "core/theme/dynamic_scheme.h"

#include "core/theme/color_math.h"

namespace dravolin {

DynamicScheme tonalSpotScheme(Argb seed, bool isDark, double contrastLevel) {
  const Hct source = Hct::fromArgb(seed);
  const double hue = source.hue();
  return DynamicScheme{
      .source = source,
      .isDark = isDark,
      .contrastLevel = contrastLevel,
      .primary = TonalPalette(hue, 36.0),
      .secondary = TonalPalette(hue, 16.0),
      .tertiary = TonalPalette(sanitizeDegrees(hue + 60.0), 24.0),
      .neutral = TonalPalette(hue, 6.0),
      .neutralVariant = TonalPalette(hue, 8.0),
      // Error keeps a fixed, saturated red whatever the seed.
      .error = TonalPalette(25.0, 84.0),
  };
}

}  // namespace dravolin
