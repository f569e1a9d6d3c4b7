#include "features/home/side_rail.h"

#include "features/home/color_opacity.h"
#include "features/home/glass_style.h"

namespace dravolin {

SideRailState sideRailStateFor(bool quickSettingsVisible, const std::optional<HomeTab>& openTab) {
  const bool noTab = !openTab.has_value();
  return {quickSettingsVisible && noTab, noTab};
}

RailButtonLook railButtonLookFor(const ColorScheme& scheme, bool active, bool enabled) {
  RailButtonLook look;
  if (active) {
    look = {withOpacity(scheme.primary, scheme.isDark ? 0.22 : 0.16), withOpacity(scheme.primary, 0.60),
            scheme.primary};
  } else {
    const GlassStyle glass = glassStyleFor(scheme);
    look = {glass.fill, glass.border, scheme.onSurface};
  }
  if (!enabled) {
    constexpr double kDisabledOpacity = 0.4;
    look = {scaledOpacity(look.fill, kDisabledOpacity), scaledOpacity(look.border, kDisabledOpacity),
            scaledOpacity(look.icon, kDisabledOpacity)};
  }
  return look;
}

}  // namespace dravolin
