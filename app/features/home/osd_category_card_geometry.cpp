#include "features/home/osd_category_card_geometry.h"

namespace dravolin {

OsdCategoryCardPlacement placeOsdCategoryCard(SizeF scene, PointF anchor) {
  const double maxHeight = kOsdCategoryCardMaxHeightShare * scene.height;
  const PointF topLeft{(scene.width - kOsdCategoryCardWidth) / 2, (scene.height - maxHeight) / 2 - kOsdCategoryCardLift};
  return {topLeft, maxHeight, PointF{anchor.x - topLeft.x, anchor.y - topLeft.y}};
}

}  // namespace dravolin
