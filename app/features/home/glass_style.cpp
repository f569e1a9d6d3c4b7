#include "features/home/glass_style.h"

#include "features/home/color_opacity.h"

namespace dravolin {

GlassStyle glassStyleFor(const ColorScheme& scheme) {
  GlassStyle style;
  if (scheme.isDark) {
    style.fill = withOpacity(scheme.surfaceContainerHighest, 0.72);
    style.border = withOpacity(scheme.outline, 0.35);
    style.shadow = withOpacity(0xFF000000u, 0.30);
  } else {
    style.fill = withOpacity(scheme.surfaceContainerHigh, 0.92);
    style.border = withOpacity(scheme.outline, 0.40);
    style.shadow = withOpacity(0xFF000000u, 0.18);
  }
  return style;
}

}  // namespace dravolin
