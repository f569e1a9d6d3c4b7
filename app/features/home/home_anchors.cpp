#include "features/home/home_anchors.h"

#include <algorithm>

namespace dravolin {

PointF bottomTabCenter(SizeF sceneSize, const std::vector<HomeTab>& tabs, HomeTab tab) {
  using M = BottomTabsMetrics;
  const double count = tabs.empty() ? 1.0 : static_cast<double>(tabs.size());
  const auto found = std::ranges::find(tabs, tab);
  const double index = found == tabs.end() ? 0.0 : static_cast<double>(found - tabs.begin());
  const double barWidth = count * M::kItemWidth + 2 * M::kInnerMargin;
  return {(sceneSize.width - barWidth) / 2 + M::kInnerMargin + index * M::kItemWidth + M::kItemWidth / 2,
          sceneSize.height - M::kBottomGap - M::kInnerMargin - M::kItemHeight / 2};
}

PointF sideRailQuickButtonCenter(SizeF sceneSize) {
  using M = SideRailMetrics;
  return {M::kLeft + M::kButtonSize / 2, (sceneSize.height - M::kHeight) / 2 + M::kButtonSize / 2};
}

}  // namespace dravolin
