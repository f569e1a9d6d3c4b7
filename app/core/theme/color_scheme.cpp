#include "core/theme/color_scheme.h"

#include <stdexcept>
#include <string>

#include "core/theme/dynamic_color.h"
#include "core/theme/dynamic_scheme.h"
#include "core/theme/scheme_roles.h"

namespace dravolin {

ColorScheme tonalSpotColorScheme(Argb seed, bool isDark, double contrastLevel) {
  const DynamicScheme scheme = tonalSpotScheme(seed, isDark, contrastLevel);
  ColorScheme colors{};
  colors.isDark = isDark;
  for (const ColorSchemeRole& role : kColorSchemeRoles) {
    const DynamicColor* dynamicColor = schemeRoleNamed(role.name);
    if (dynamicColor == nullptr) throw std::logic_error("no colour role named " + std::string(role.name));
    colors.*role.member = resolvedArgb(*dynamicColor, scheme);
  }
  return colors;
}

ColorScheme appLightScheme(Argb seed) { return tonalSpotColorScheme(seed, false, 0.4); }

ColorScheme appDarkScheme(Argb seed) { return tonalSpotColorScheme(seed, true, 0.0); }

}  // namespace dravolin
