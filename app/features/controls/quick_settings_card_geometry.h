#pragma once

#include <optional>

#include "features/monitors/model/monitor.h"

namespace dravolin {

inline constexpr double kQuickSettingsCardWidth = 360;
inline constexpr double kQuickSettingsCardMargin = 16;
// However the window is resized, this much of the card stays above the scene's bottom edge.
inline constexpr double kQuickSettingsCardMinVisibleHeight = 80;
// Below this share of its open animation the card ignores the pointer, so a closing card
// cannot be clicked.
inline constexpr double kQuickSettingsCardPointerThreshold = 0.95;

struct QuickSettingsCardPlacement {
  PointF defaultPosition;  // top-right corner with a margin, below the image mode bar if any
  double maxX = 0;
  double maxY = 0;
  PointF topLeft;          // where the card is drawn
  PointF scaleOrigin;      // the anchor in the card's own coordinates; the card grows out of it
  friend bool operator==(const QuickSettingsCardPlacement&, const QuickSettingsCardPlacement&) = default;
};

// Places the card in a scene of `scene` size: at the dragged position when there is one,
// else the default, pulled back inside the scene (x in 0…W−360, y in topInset…H−80).
QuickSettingsCardPlacement placeQuickSettingsCard(SizeF scene, PointF anchor, double topInset,
                                                  const std::optional<PointF>& stored);

// Scale and opacity of the card for an animation value (clamped to 0…1), and whether the card
// takes pointer input at that value.
double quickSettingsCardReveal(double animation);
bool quickSettingsCardAcceptsPointer(double animation);

}  // namespace dravolin
