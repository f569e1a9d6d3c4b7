/*
 * Picks the colours of a card's pills and its DDC/CI dot from the current colour scheme.
 */
#include "features/home/card_badges.h"

#include "features/home/color_opacity.h"

namespace dravolin {

PillLook primaryPillLook(const ColorScheme& scheme) { return {scheme.primary, scheme.onPrimary}; }

PillLook topologyPillLook(const ColorScheme& scheme) {
  return {scheme.secondaryContainer, scheme.onSecondaryContainer};
}

DdcCiDotLook ddcCiDotLookFor(bool ddcCiSupported, const ColorScheme& scheme) {
  DdcCiDotLook look;
  if (ddcCiSupported) {
    look.color = scheme.tertiary;
    look.glow = true;
    look.glowColor = withOpacity(scheme.tertiary, 0.60);
    look.glowBlur = 6;
  } else {
    // The glow fields keep their defaults here: no glow, transparent colour, blur 0.
    look.color = scheme.outline;
  }
  return look;
}

}  // namespace dravolin
