#pragma once

#include <array>
#include <string_view>

#include "core/theme/argb.h"

namespace dravolin {

// The colours of every Material Design 3 role, resolved for one seed and mode.
struct ColorScheme {
  Argb primary;
  Argb onPrimary;
  Argb primaryContainer;
  Argb onPrimaryContainer;
  Argb secondary;
  Argb onSecondary;
  Argb secondaryContainer;
  Argb onSecondaryContainer;
  Argb tertiary;
  Argb onTertiary;
  Argb tertiaryContainer;
  Argb onTertiaryContainer;
  Argb error;
  Argb onError;
  Argb errorContainer;
  Argb onErrorContainer;
  Argb surface;
  Argb onSurface;
  Argb surfaceVariant;
  Argb onSurfaceVariant;
  Argb outline;
  Argb outlineVariant;
  Argb shadow;
  Argb scrim;
  Argb inverseSurface;
  Argb inverseOnSurface;
  Argb inversePrimary;
  Argb surfaceDim;
  Argb surfaceBright;
  Argb surfaceContainerLowest;
  Argb surfaceContainerLow;
  Argb surfaceContainer;
  Argb surfaceContainerHigh;
  Argb surfaceContainerHighest;
  bool isDark;
};

struct ColorSchemeRole {
  std::string_view name;
  Argb ColorScheme::*member;
};

// Every role of ColorScheme with its name, for consumers that address roles by name.
inline constexpr std::array kColorSchemeRoles{
    ColorSchemeRole{"primary", &ColorScheme::primary},
    ColorSchemeRole{"onPrimary", &ColorScheme::onPrimary},
    ColorSchemeRole{"primaryContainer", &ColorScheme::primaryContainer},
    ColorSchemeRole{"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
    ColorSchemeRole{"secondary", &ColorScheme::secondary},
    ColorSchemeRole{"onSecondary", &ColorScheme::onSecondary},
    ColorSchemeRole{"secondaryContainer", &ColorScheme::secondaryContainer},
    ColorSchemeRole{"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
    ColorSchemeRole{"tertiary", &ColorScheme::tertiary},
    ColorSchemeRole{"onTertiary", &ColorScheme::onTertiary},
    ColorSchemeRole{"tertiaryContainer", &ColorScheme::tertiaryContainer},
    ColorSchemeRole{"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
    ColorSchemeRole{"error", &ColorScheme::error},
    ColorSchemeRole{"onError", &ColorScheme::onError},
    ColorSchemeRole{"errorContainer", &ColorScheme::errorContainer},
    ColorSchemeRole{"onErrorContainer", &ColorScheme::onErrorContainer},
    ColorSchemeRole{"surface", &ColorScheme::surface},
    ColorSchemeRole{"onSurface", &ColorScheme::onSurface},
    ColorSchemeRole{"surfaceVariant", &ColorScheme::surfaceVariant},
    ColorSchemeRole{"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
    ColorSchemeRole{"outline", &ColorScheme::outline},
    ColorSchemeRole{"outlineVariant", &ColorScheme::outlineVariant},
    ColorSchemeRole{"shadow", &ColorScheme::shadow},
    ColorSchemeRole{"scrim", &ColorScheme::scrim},
    ColorSchemeRole{"inverseSurface", &ColorScheme::inverseSurface},
    ColorSchemeRole{"inverseOnSurface", &ColorScheme::inverseOnSurface},
    ColorSchemeRole{"inversePrimary", &ColorScheme::inversePrimary},
    ColorSchemeRole{"surfaceDim", &ColorScheme::surfaceDim},
    ColorSchemeRole{"surfaceBright", &ColorScheme::surfaceBright},
    ColorSchemeRole{"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
    ColorSchemeRole{"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
    ColorSchemeRole{"surfaceContainer", &ColorScheme::surfaceContainer},
    ColorSchemeRole{"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
    ColorSchemeRole{"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
};

// Tonal-spot scheme of the seed at the given contrast level (-1 least, 0 standard, 1 most).
ColorScheme tonalSpotColorScheme(Argb seed, bool isDark, double contrastLevel);

// The app's light theme: tonal spot with contrast raised for legibility on bright screens.
ColorScheme appLightScheme(Argb seed);
// The app's dark theme: tonal spot at standard contrast.
ColorScheme appDarkScheme(Argb seed);

}  // namespace dravolin
