#pragma once

#include <algorithm>
#include <cmath>

#include "core/theme/argb.h"

namespace dravolin {

// `color` with its alpha replaced by `opacity` (0…1), rounded to the nearest step of 255.
inline Argb withOpacity(Argb color, double opacity) {
  const double alpha = std::round(std::clamp(opacity, 0.0, 1.0) * 255.0);
  return (static_cast<Argb>(alpha) << 24) | (color & 0x00FFFFFFu);
}

// `color` drawn at `opacity` on top of its own alpha (a dimmed, already translucent fill).
inline Argb scaledOpacity(Argb color, double opacity) {
  return withOpacity(color, alphaOf(color) / 255.0 * std::clamp(opacity, 0.0, 1.0));
}

}  // namespace dravolin
