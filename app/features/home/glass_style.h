#pragma once

#include "core/theme/argb.h"
#include "core/theme/color_scheme.h"

namespace dravolin {

// The home screen's frosted panels (tab bar, image mode bar); the rail buttons share the
// fill and border.
struct GlassStyle {
  Argb fill = 0;
  Argb border = 0;
  double borderWidth = 1;
  double blurSigma = 12;
  Argb shadow = 0;
  double shadowOffsetY = 8;
  double shadowBlurRadius = 24;
};

GlassStyle glassStyleFor(const ColorScheme& scheme);

}  // namespace dravolin
