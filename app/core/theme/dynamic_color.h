#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/theme/argb.h"
#include "core/theme/contrast_curve.h"
#include "core/theme/dynamic_scheme.h"
#include "core/theme/tonal_palette.h"

namespace dravolin {

struct DynamicColor;

// Roles refer to each other in cycles (a container and its accent name each other), so they
// are reached through accessor functions rather than held directly.
using DynamicColorRef = const DynamicColor& (*)();

// Two roles that must stay at least `delta` tones apart, e.g. primaryContainer and primary,
// so they remain distinguishable however contrast moves them. Both share one background.
struct ToneDeltaPair {
  // The role whose tone stays closer to the background's; the other is pushed away from it.
  DynamicColorRef nearer;
  DynamicColorRef farther;
  double delta;
  // Whether the farther role follows the nearer one out of the 50..60 band.
  bool stayTogether;
};

// A colour role: a palette and a base tone, which contrast requirements against the role's
// background may move.
struct DynamicColor {
  std::string_view name;
  const TonalPalette& (*palette)(const DynamicScheme&);
  std::function<double(const DynamicScheme&)> tone;
  // Whether other roles are drawn on this one; backgrounds avoid the 50..60 band, where
  // neither light nor dark text reaches good contrast.
  bool isBackground = false;
  const DynamicColor& (*background)(const DynamicScheme&) = nullptr;
  ContrastCurve contrastCurve{};
  std::optional<ToneDeltaPair> toneDeltaPair{};
};

// The tone the role takes in this scheme, after contrast adjustment.
double resolvedTone(const DynamicColor& color, const DynamicScheme& scheme);
// The role's colour: its palette's hue and chroma at the resolved tone.
Argb resolvedArgb(const DynamicColor& color, const DynamicScheme& scheme);

}  // namespace dravolin
