#pragma once

#include "core/theme/argb.h"
#include "core/theme/color_scheme.h"

namespace dravolin {

// The stadium-shaped labels of a card: 10-pixel bold text spaced 0.4, inner margin 8 × 3.
struct PillLook {
  Argb background = 0;
  Argb foreground = 0;
  friend bool operator==(const PillLook&, const PillLook&) = default;
};

struct PillMetrics {
  static constexpr double kFontSize = 10;
  static constexpr double kLetterSpacing = 0.4;
  static constexpr double kPaddingX = 8;
  static constexpr double kPaddingY = 3;
};

PillLook primaryPillLook(const ColorScheme& scheme);
PillLook topologyPillLook(const ColorScheme& scheme);

// The 10-pixel DDC/CI indicator: a glowing tertiary dot when the monitor answers, a plain
// outline-coloured one otherwise.
struct DdcCiDotLook {
  double diameter = 10;
  Argb color = 0;
  bool glow = false;
  Argb glowColor = 0;  // transparent without glow
  double glowBlur = 0;
  friend bool operator==(const DdcCiDotLook&, const DdcCiDotLook&) = default;
};

DdcCiDotLook ddcCiDotLookFor(bool ddcCiSupported, const ColorScheme& scheme);

}  // namespace dravolin
