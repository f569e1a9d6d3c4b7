#pragma once

#include "features/monitors/model/monitor.h"

namespace dravolin {

inline constexpr double kOsdCategoryCardWidth = 504;
// The card is at most this share of the scene's height; its body scrolls inside.
inline constexpr double kOsdCategoryCardMaxHeightShare = 0.66;
// How far above the scene's vertical centre band the card sits.
inline constexpr double kOsdCategoryCardLift = 20;

struct OsdCategoryCardPlacement {
  PointF topLeft;
  double maxHeight = 0;
  PointF scaleOrigin;  // the tab button's centre in the card's coordinates
  friend bool operator==(const OsdCategoryCardPlacement&, const OsdCategoryCardPlacement&) = default;
};

// Centred horizontally, 20 pixels above the centre band of 66 % of the scene's height, growing
// out of its tab button at `anchor`.
OsdCategoryCardPlacement placeOsdCategoryCard(SizeF scene, PointF anchor);

}  // namespace dravolin
