#include "features/home/scene_background.h"

#include "features/home/monitor_product_line.h"

namespace dravolin {

std::optional<LinearGradient> brandGradientFor(const Monitor* monitor) {
  if (monitor == nullptr) return std::nullopt;
  constexpr Argb kDark = 0xFF181818u;
  constexpr Argb kSilver = 0xFFD0D0D0u;
  constexpr Argb kViolet = 0xFF4A00C0u;
  if (productLineOf(*monitor) == MonitorProductLine::vx) return LinearGradient{kViolet, kDark};
  return LinearGradient{kSilver, kDark};
}

SceneBackground sceneBackgroundFor(const Monitor* selected, const ColorScheme& scheme) {
  if (const auto brand = brandGradientFor(selected)) {
    return {false, {}, 0, {{0, brand->from}, {1, brand->to}}};
  }
  const std::vector<GradientStop> stops =
      scheme.isDark ? std::vector<GradientStop>{{0, scheme.surfaceContainer},
                                                {0.55, scheme.surfaceContainerLowest},
                                                {1, 0xFF000000u}}
                    : std::vector<GradientStop>{{0, scheme.surface},
                                                {0.55, scheme.surfaceContainerHigh},
                                                {1, scheme.surfaceContainerHighest}};
  return {true, {0, 0.4}, 1.2, stops};
}

}  // namespace dravolin
