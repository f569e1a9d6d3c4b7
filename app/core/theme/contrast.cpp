#include "core/theme/contrast.h"

#include <algorithm>
#include <cmath>

#include "core/theme/color_math.h"

namespace dravolin {
namespace {

// The colour later solved for a tone can land a little off it; aiming slightly beyond the
// exact tone keeps the ratio met after that.
constexpr double kToneMargin = 0.4;

std::optional<double> validTone(double tone) {
  if (tone < 0.0 || tone > 100.0) return std::nullopt;
  return tone;
}

}  // namespace

double ratioOfYs(double y1, double y2) {
  const double lighter = std::max(y1, y2);
  const double darker = std::min(y1, y2);
  return (lighter + 5.0) / (darker + 5.0);
}

double ratioOfTones(double toneA, double toneB) {
  return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)), yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

std::optional<double> lighterTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return std::nullopt;
  const double lightY = ratio * (yFromLstar(tone) + 5.0) - 5.0;
  return validTone(lstarFromY(lightY) + kToneMargin);
}

std::optional<double> darkerTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return std::nullopt;
  const double darkY = (yFromLstar(tone) + 5.0) / ratio - 5.0;
  return validTone(lstarFromY(darkY) - kToneMargin);
}

double lighterToneOrWhite(double tone, double ratio) { return lighterTone(tone, ratio).value_or(100.0); }

double darkerToneOrBlack(double tone, double ratio) { return darkerTone(tone, ratio).value_or(0.0); }

bool tonePrefersLightForeground(double tone) { return std::round(tone) < 60.0; }

double foregroundTone(double backgroundTone, double ratio) {
  const double lighter = lighterToneOrWhite(backgroundTone, ratio);
  const double darker = darkerToneOrBlack(backgroundTone, ratio);
  const double lighterRatio = ratioOfTones(lighter, backgroundTone);
  const double darkerRatio = ratioOfTones(darker, backgroundTone);
  if (tonePrefersLightForeground(backgroundTone)) {
    // When both sides fall short by about as much, keep to the preferred side.
    const bool neitherReaches = lighterRatio < ratio && darkerRatio < ratio;
    const bool aboutEqual = std::abs(lighterRatio - darkerRatio) < 0.1;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || (neitherReaches && aboutEqual) ? lighter : darker;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

}  // namespace dravolin
