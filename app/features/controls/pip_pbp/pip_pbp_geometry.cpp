#include "features/controls/pip_pbp/pip_pbp_geometry.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

constexpr double kDefaultAspect = 16.0 / 9.0;
constexpr double kMinAspect = 1;
constexpr double kMaxAspect = 3;
constexpr double kInfoPanelShare = 0.42;
constexpr double kInfoPanelMaxWidth = 150;

}  // namespace

double screenAspect(SizeF size) {
  if (size.width <= 0 || size.height <= 0) return kDefaultAspect;
  return std::clamp(size.width / size.height, kMinAspect, kMaxAspect);
}

PipPbpFrameLayout pipPbpFrameLayout(SizeF area, double aspect, bool infoPanel, bool swapColumn) {
  PipPbpFrameLayout layout;
  const double height = std::max(0.0, area.height);
  double right = std::max(0.0, area.width);
  if (swapColumn) {
    right = std::max(0.0, right - kPipPbpSwapColumnWidth);
    layout.swapColumn = DiagramRect{right, 0, kPipPbpSwapColumnWidth, height};
    right = std::max(0.0, right - kPipPbpColumnGap);
  }
  if (infoPanel) {
    const double width = std::min(kInfoPanelShare * std::max(0.0, area.width), kInfoPanelMaxWidth);
    right = std::max(0.0, right - width);
    layout.infoPanel = DiagramRect{right, 0, width, height};
    right = std::max(0.0, right - kPipPbpColumnGap);
  }
  double width = right;
  double screenHeight = width / aspect;
  if (screenHeight > height) {
    screenHeight = height;
    width = aspect * height;
  }
  layout.screen = DiagramRect{(right - width) / 2, (height - screenHeight) / 2, width, screenHeight};
  return layout;
}

DiagramRect pipWindowRect(SizeF screen, const PipWindowLayout& layout) {
  const double scale = std::sqrt(layout.areaShare);
  const double width = screen.width * scale;
  const double height = screen.height * scale;
  const bool right = layout.corner == ScreenCorner::rightTop || layout.corner == ScreenCorner::rightBottom;
  const bool bottom = layout.corner == ScreenCorner::leftBottom || layout.corner == ScreenCorner::rightBottom;
  return DiagramRect{right ? screen.width - kPipWindowMargin - width : kPipWindowMargin,
                     bottom ? screen.height - kPipWindowMargin - height : kPipWindowMargin, width, height};
}

}  // namespace dravolin
