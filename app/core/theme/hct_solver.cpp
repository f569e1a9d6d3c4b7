#include "core/theme/hct_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/theme/cam16.h"
#include "core/theme/color_math.h"
#include "core/theme/viewing_conditions.h"

namespace dravolin {
namespace {

constexpr Vec3 kLuminanceWeights = kXyzFromLinearRgb[1];

double luminanceOf(const Vec3& linear) {
  return kLuminanceWeights[0] * linear[0] + kLuminanceWeights[1] * linear[1] + kLuminanceWeights[2] * linear[2];
}

double hueOf(const Vec3& linear) {
  return cam16FromXyz(multiply(kXyzFromLinearRgb, linear), ViewingConditions::standard()).hue;
}

// Finds J so that (J, chroma, hue) has luminance y, by Newton's method. Gives up (the colour
// then comes from the gamut edge) when an iterate has a negative channel or the answer lies
// beyond full intensity. The start, the five rounds and the tolerances are those of Material's
// reference solver, whose results we must reproduce; they settle in-gamut colours well within
// a rounding step of 8-bit sRGB.
std::optional<Argb> solveAtChroma(double hue, double chroma, double y) {
  constexpr int kRounds = 5;
  constexpr double kLuminanceTolerance = 0.002;
  constexpr double kOvershootTolerance = 100.01;

  // For greys J ≈ 11·√Y, close enough for the iteration to settle in a few rounds.
  double j = 11.0 * std::sqrt(y);
  for (int round = 1;; ++round) {
    const Vec3 linear = multiply(kLinearRgbFromXyz, xyzFromCam16(j, chroma, hue, ViewingConditions::standard()));
    if (std::ranges::any_of(linear, [](double channel) { return channel < 0.0; })) return std::nullopt;
    const double reached = luminanceOf(linear);
    if (reached <= 0.0) return std::nullopt;
    if (round == kRounds || std::abs(reached - y) < kLuminanceTolerance) {
      if (std::ranges::any_of(linear, [](double channel) { return channel > kOvershootTolerance; })) {
        return std::nullopt;
      }
      return argbFromLinearRgb(linear);
    }
    // Y grows about as J², so dY/dJ ≈ 2Y/J.
    j -= (reached - y) * j / (2.0 * reached);
  }
}

struct EdgePoint {
  Vec3 linear;
  double hue;
};

// The colours of luminance y inside the sRGB cube form a convex polygon around the grey of
// that luminance; its corners are where the plane of constant Y cuts the cube's twelve edges.
// Hue turns monotonically along its border, so sorting the corners by hue orders the border.
struct GamutPolygon {
  std::array<EdgePoint, 12> corners{};
  std::size_t count = 0;
};

GamutPolygon gamutPolygon(double y) {
  GamutPolygon polygon;
  for (std::size_t free = 0; free < 3; ++free) {
    const std::size_t first = (free + 1) % 3;
    const std::size_t second = (free + 2) % 3;
    for (const double firstValue : {0.0, 100.0}) {
      for (const double secondValue : {0.0, 100.0}) {
        Vec3 corner{};
        corner[first] = firstValue;
        corner[second] = secondValue;
        corner[free] = (y - kLuminanceWeights[first] * firstValue - kLuminanceWeights[second] * secondValue) /
                       kLuminanceWeights[free];
        if (corner[free] < 0.0 || corner[free] > 100.0) continue;
        polygon.corners[polygon.count++] = EdgePoint{corner, hueOf(corner)};
      }
    }
  }
  // An insertion sort of at most twelve corners; std::sort here trips a GCC -O3 bounds warning
  // that does not apply.
  for (std::size_t i = 1; i < polygon.count; ++i) {
    for (std::size_t j = i; j > 0 && polygon.corners[j].hue < polygon.corners[j - 1].hue; --j) {
      std::swap(polygon.corners[j], polygon.corners[j - 1]);
    }
  }
  return polygon;
}

Vec3 pointBetween(const Vec3& from, const Vec3& to, double amount) {
  return {from[0] + (to[0] - from[0]) * amount, from[1] + (to[1] - from[1]) * amount,
          from[2] + (to[2] - from[2]) * amount};
}

// The colour on the border of the sRGB gamut with luminance y and this hue: the most chromatic
// one sRGB holds there. Found by bisection on the border side whose corners bracket the hue.
Vec3 gamutEdge(double y, double hue) {
  const GamutPolygon polygon = gamutPolygon(y);
  for (std::size_t i = 0; i < polygon.count; ++i) {
    const EdgePoint& start = polygon.corners[i];
    const EdgePoint& end = polygon.corners[(i + 1) % polygon.count];
    // Angles are measured from the start corner so the side may straddle 0°.
    const double span = sanitizeDegrees(end.hue - start.hue);
    const double wanted = sanitizeDegrees(hue - start.hue);
    if (wanted > span) continue;
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 60; ++step) {
      const double middle = (low + high) / 2.0;
      if (sanitizeDegrees(hueOf(pointBetween(start.linear, end.linear, middle)) - start.hue) < wanted) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return pointBetween(start.linear, end.linear, (low + high) / 2.0);
  }
  // Unreachable for 0 < y < 100: the sides together cover the full circle of hues.
  return {y, y, y};
}

}  // namespace

Argb solveHct(double hue, double chroma, double tone) {
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) return argbFromLstar(tone);
  hue = sanitizeDegrees(hue);
  const double y = yFromLstar(tone);
  if (const std::optional<Argb> exact = solveAtChroma(hue, chroma, y)) return *exact;
  return argbFromLinearRgb(gamutEdge(y, hue));
}

}  // namespace dravolin
