#include "core/theme/dynamic_color.h"

#include <algorithm>

#include "core/theme/contrast.h"

namespace dravolin {
namespace {

// Tones from 50 up to 60 make poor backgrounds: below 50 light text works, from 60 dark does.
bool inAwkwardBand(double tone) { return 50.0 <= tone && tone < 60.0; }

// The base tone if it already reaches the ratio on the background, else the tone that does.
// Below standard contrast the role moves to the ratio even when that lowers its contrast.
double toneReaching(double baseTone, double backgroundTone, double ratio, bool decreasingContrast) {
  if (decreasingContrast || ratioOfTones(backgroundTone, baseTone) < ratio) {
    return foregroundTone(backgroundTone, ratio);
  }
  return baseTone;
}

double pairedTone(const DynamicColor& color, const ToneDeltaPair& pair, const DynamicScheme& scheme) {
  const bool decreasingContrast = scheme.contrastLevel < 0.0;
  const double backgroundTone = resolvedTone(color.background(scheme), scheme);
  const DynamicColor& nearer = pair.nearer();
  const DynamicColor& farther = pair.farther();
  // The direction away from the background: lighter on dark schemes, darker on light ones.
  const double away = scheme.isDark ? 1.0 : -1.0;
  const double delta = pair.delta;

  double nearTone = toneReaching(nearer.tone(scheme), backgroundTone, nearer.contrastCurve.at(scheme.contrastLevel),
                                 decreasingContrast);
  double farTone = toneReaching(farther.tone(scheme), backgroundTone, farther.contrastCurve.at(scheme.contrastLevel),
                                decreasingContrast);

  // Push the farther role out to keep the gap; if it hits the end of the tone range, pull the
  // nearer one back instead.
  if ((farTone - nearTone) * away < delta) {
    farTone = std::clamp(nearTone + delta * away, 0.0, 100.0);
    if ((farTone - nearTone) * away < delta) nearTone = std::clamp(farTone - delta * away, 0.0, 100.0);
  }

  const auto leaveBand = [&] {
    nearTone = away > 0.0 ? 60.0 : 49.0;
    farTone = away > 0.0 ? std::max(farTone, nearTone + delta * away) : std::min(farTone, nearTone + delta * away);
  };
  if (inAwkwardBand(nearTone)) {
    leaveBand();
  } else if (inAwkwardBand(farTone)) {
    if (pair.stayTogether) {
      leaveBand();
    } else {
      farTone = away > 0.0 ? 60.0 : 49.0;
    }
  }
  return &color == &nearer ? nearTone : farTone;
}

}  // namespace

double resolvedTone(const DynamicColor& color, const DynamicScheme& scheme) {
  if (color.toneDeltaPair && color.background) return pairedTone(color, *color.toneDeltaPair, scheme);

  const double baseTone = color.tone(scheme);
  if (!color.background) return baseTone;

  const double backgroundTone = resolvedTone(color.background(scheme), scheme);
  const double ratio = color.contrastCurve.at(scheme.contrastLevel);
  double tone = toneReaching(baseTone, backgroundTone, ratio, scheme.contrastLevel < 0.0);
  if (color.isBackground && inAwkwardBand(tone)) {
    tone = ratioOfTones(49.0, backgroundTone) >= ratio ? 49.0 : 60.0;
  }
  return tone;
}

Argb resolvedArgb(const DynamicColor& color, const DynamicScheme& scheme) {
  // The palette's chroma is applied at the final tone, so a role moved by contrast regains
  // chroma its base tone could not hold, instead of keeping the base colour's.
  return color.palette(scheme).tone(resolvedTone(color, scheme));
}

}  // namespace dravolin
