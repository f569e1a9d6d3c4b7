#pragma once

#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/home_tab.h"

// Where the tab bar's buttons and the side rail's quick-settings button sit in the scene: the
// category cards and the quick settings card grow out of these points.

namespace dravolin {

struct BottomTabsMetrics {
  static constexpr double kItemWidth = 95;
  static constexpr double kItemHeight = 60;
  static constexpr double kInnerMargin = 6;
  static constexpr double kBottomGap = 24;  // from the bar's bottom to the scene's bottom
  static constexpr double kIconSize = 22;
};

struct SideRailMetrics {
  static constexpr double kLeft = 20;
  static constexpr double kButtonSize = 44;
  static constexpr double kGap = 14;
  static constexpr double kIconSize = 20;
  static constexpr double kHeight = kButtonSize + kGap + kButtonSize;
};

// Centre of `tab`'s button in a bar holding `tabs`; a tab that is not in the list gets the
// first button's centre.
PointF bottomTabCenter(SizeF sceneSize, const std::vector<HomeTab>& tabs, HomeTab tab);

// Centre of the side rail's first (quick-settings) button.
PointF sideRailQuickButtonCenter(SizeF sceneSize);

}  // namespace dravolin
