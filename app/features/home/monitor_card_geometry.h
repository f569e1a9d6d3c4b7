#pragma once

// Where the parts of a monitor card's picture lie inside its 420 × 285 frame image: the
// wallpaper fills the panel, the header and footer keep clear of the bezel and the stand.

#include "core/theme/argb.h"

namespace dravolin {

struct EdgeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

inline constexpr EdgeInsets kCardWallpaperInsets{5.185185185185185, 5.1953125, 4.444444444444445, 32.65625};
inline constexpr EdgeInsets kCardContentInsets{11.11111111111111, 10.390625, 11.11111111111111, 69.765625};
// Inner margin of the screen content.
inline constexpr double kCardContentMarginX = 14;
inline constexpr double kCardContentMarginY = 10;

// The frame image multiplied with this grey reads as a dark bezel on every theme.
inline constexpr Argb kCardFrameTint = 0xFFCCCCCCu;

// Glow behind the card: the frame recoloured to the primary colour, blurred and enlarged.
struct CardGlowMetrics {
  static constexpr double kDarkOpacity = 0.85;  // of the primary colour
  static constexpr double kLightOpacity = 0.70;
  static constexpr double kBlurSigma = 24;
  static constexpr double kScale = 1.06;
  static constexpr double kSelectedVisibility = 1;
  static constexpr double kHoveredVisibility = 0.35;
  static constexpr int kFadeMilliseconds = 220;  // ease-out
};

// The glow's visibility for a card's state.
constexpr double cardGlowVisibility(bool selected, bool hovered) {
  return selected ? CardGlowMetrics::kSelectedVisibility : hovered ? CardGlowMetrics::kHoveredVisibility : 0.0;
}

}  // namespace dravolin
