#pragma once

#include <optional>
#include <vector>

#include "core/theme/argb.h"
#include "core/theme/color_scheme.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// A linear gradient from the scene's top-left to its bottom-right corner.
struct LinearGradient {
  Argb from = 0;
  Argb to = 0;
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

// The selected monitor's product-line gradient; none without a selection.
std::optional<LinearGradient> brandGradientFor(const Monitor* monitor);

struct GradientStop {
  double position = 0;
  Argb color = 0;
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// The scene's fill: the brand gradient with a selection, else the theme's radial glow.
struct SceneBackground {
  bool radial = false;
  // Linear: from the top-left corner (first stop) to the bottom-right corner (last stop).
  // Radial: centred at `center` in alignment units (-1…1 across the scene, (0, 0) in the
  // middle), `radius` relative to the scene's shorter side.
  PointF center;
  double radius = 0;
  std::vector<GradientStop> stops;
  friend bool operator==(const SceneBackground&, const SceneBackground&) = default;
};

SceneBackground sceneBackgroundFor(const Monitor* selected, const ColorScheme& scheme);

}  // namespace dravolin
