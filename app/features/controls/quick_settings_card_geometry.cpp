#include "features/controls/quick_settings_card_geometry.h"

#include <algorithm>
#include <cmath>

namespace dravolin {

QuickSettingsCardPlacement placeQuickSettingsCard(SizeF scene, PointF anchor, double topInset,
                                                  const std::optional<PointF>& stored) {
  QuickSettingsCardPlacement placement;
  placement.defaultPosition = {scene.width - kQuickSettingsCardWidth - kQuickSettingsCardMargin,
                               std::max(kQuickSettingsCardMargin, topInset)};
  placement.maxX = std::max(0.0, scene.width - kQuickSettingsCardWidth);
  placement.maxY = std::max(topInset, scene.height - kQuickSettingsCardMinVisibleHeight);
  const PointF wanted = stored.value_or(placement.defaultPosition);
  placement.topLeft = {std::clamp(wanted.x, 0.0, placement.maxX), std::clamp(wanted.y, topInset, placement.maxY)};
  placement.scaleOrigin = {anchor.x - placement.topLeft.x, anchor.y - placement.topLeft.y};
  return placement;
}

double quickSettingsCardReveal(double animation) {
  if (std::isnan(animation)) return 0;
  return std::clamp(animation, 0.0, 1.0);
}

bool quickSettingsCardAcceptsPointer(double animation) {
  return quickSettingsCardReveal(animation) >= kQuickSettingsCardPointerThreshold;
}

}  // namespace dravolin
