#include "features/home/panel_wallpaper.h"

#include "features/home/color_opacity.h"
#include "features/home/monitor_product_line.h"

namespace dravolin {

std::string_view panelWallpaperFor(const Monitor& monitor) {
  switch (productLineOf(monitor)) {
    case MonitorProductLine::otherMaker: return kOtherWallpaper;
    case MonitorProductLine::vx: return kVxWallpaper;
    case MonitorProductLine::kr: return kKrWallpaper;
    case MonitorProductLine::lm: return kLmWallpaper;
  }
  return kOtherWallpaper;
}

Argb watermarkColorFor(std::string_view wallpaper) {
  if (wallpaper == kKrWallpaper) return withOpacity(0xFF0E2030u, 0.22);
  return withOpacity(0xFFF2F5F8u, 0.14);
}

}  // namespace dravolin
