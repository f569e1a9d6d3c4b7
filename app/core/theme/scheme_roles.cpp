#include "core/theme/scheme_roles.h"

#include <array>
#include <functional>

namespace dravolin {
namespace {

const TonalPalette& primaryPalette(const DynamicScheme& scheme) { return scheme.primary; }
const TonalPalette& secondaryPalette(const DynamicScheme& scheme) { return scheme.secondary; }
const TonalPalette& tertiaryPalette(const DynamicScheme& scheme) { return scheme.tertiary; }
const TonalPalette& errorPalette(const DynamicScheme& scheme) { return scheme.error; }
const TonalPalette& neutralPalette(const DynamicScheme& scheme) { return scheme.neutral; }
const TonalPalette& neutralVariantPalette(const DynamicScheme& scheme) { return scheme.neutralVariant; }

using ToneRule = std::function<double(const DynamicScheme&)>;

ToneRule always(double tone) {
  return [tone](const DynamicScheme&) { return tone; };
}

ToneRule byMode(double dark, double light) {
  return [dark, light](const DynamicScheme& scheme) { return scheme.isDark ? dark : light; };
}

// A surface tone that itself moves with contrast: surfaces spread apart as contrast rises.
ToneRule byContrast(double low, double normal, double medium, double high) {
  return [curve = ContrastCurve{low, normal, medium, high}](const DynamicScheme& scheme) {
    return curve.at(scheme.contrastLevel);
  };
}

constexpr ContrastCurve kAccentCurve{3.0, 4.5, 7.0, 7.0};
constexpr ContrastCurve kOnAccentCurve{4.5, 7.0, 11.0, 21.0};
constexpr ContrastCurve kContainerCurve{1.0, 1.0, 3.0, 4.5};
constexpr ContrastCurve kOnContainerCurve{3.0, 4.5, 7.0, 11.0};
constexpr ContrastCurve kTextCurve{4.5, 7.0, 11.0, 21.0};
constexpr ContrastCurve kVariantTextCurve{3.0, 4.5, 7.0, 11.0};
constexpr ContrastCurve kOutlineCurve{1.5, 3.0, 4.5, 7.0};
constexpr ContrastCurve kOutlineVariantCurve{1.0, 1.0, 3.0, 4.5};

const DynamicColor& surfaceDim();
const DynamicColor& surfaceBright();

// Accents and text are measured against the surface nearest to them in tone (the darkest
// surface of a light scheme, the lightest of a dark one), so they keep their contrast on all.
const DynamicColor& highestSurface(const DynamicScheme& scheme) {
  return scheme.isDark ? surfaceBright() : surfaceDim();
}

DynamicColor surfaceRole(std::string_view name, ToneRule tone) {
  return DynamicColor{.name = name, .palette = neutralPalette, .tone = tone, .isBackground = true};
}

const DynamicColor& surface() {
  static const DynamicColor role = surfaceRole("surface", byMode(6.0, 98.0));
  return role;
}

const DynamicColor& surfaceDim() {
  static const DynamicColor role = surfaceRole("surfaceDim", [](const DynamicScheme& scheme) {
    return scheme.isDark ? 6.0 : byContrast(87.0, 87.0, 80.0, 75.0)(scheme);
  });
  return role;
}

const DynamicColor& surfaceBright() {
  static const DynamicColor role = surfaceRole("surfaceBright", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(24.0, 24.0, 29.0, 34.0)(scheme) : 98.0;
  });
  return role;
}

const DynamicColor& surfaceContainerLowest() {
  static const DynamicColor role = surfaceRole("surfaceContainerLowest", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(4.0, 4.0, 2.0, 0.0)(scheme) : 100.0;
  });
  return role;
}

const DynamicColor& surfaceContainerLow() {
  static const DynamicColor role = surfaceRole("surfaceContainerLow", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(10.0, 10.0, 11.0, 12.0)(scheme) : byContrast(96.0, 96.0, 96.0, 95.0)(scheme);
  });
  return role;
}

const DynamicColor& surfaceContainer() {
  static const DynamicColor role = surfaceRole("surfaceContainer", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(12.0, 12.0, 16.0, 20.0)(scheme) : byContrast(94.0, 94.0, 92.0, 90.0)(scheme);
  });
  return role;
}

const DynamicColor& surfaceContainerHigh() {
  static const DynamicColor role = surfaceRole("surfaceContainerHigh", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(17.0, 17.0, 21.0, 25.0)(scheme) : byContrast(92.0, 92.0, 88.0, 85.0)(scheme);
  });
  return role;
}

const DynamicColor& surfaceContainerHighest() {
  static const DynamicColor role = surfaceRole("surfaceContainerHighest", [](const DynamicScheme& scheme) {
    return scheme.isDark ? byContrast(22.0, 22.0, 26.0, 30.0)(scheme) : byContrast(90.0, 90.0, 84.0, 80.0)(scheme);
  });
  return role;
}

const DynamicColor& onSurface() {
  static const DynamicColor role{.name = "onSurface",
                                 .palette = neutralPalette,
                                 .tone = byMode(90.0, 10.0),
                                 .background = highestSurface,
                                 .contrastCurve = kTextCurve};
  return role;
}

const DynamicColor& surfaceVariant() {
  static const DynamicColor role{
      .name = "surfaceVariant", .palette = neutralVariantPalette, .tone = byMode(30.0, 90.0), .isBackground = true};
  return role;
}

const DynamicColor& onSurfaceVariant() {
  static const DynamicColor role{.name = "onSurfaceVariant",
                                 .palette = neutralVariantPalette,
                                 .tone = byMode(80.0, 30.0),
                                 .background = highestSurface,
                                 .contrastCurve = kVariantTextCurve};
  return role;
}

const DynamicColor& inverseSurface() {
  static const DynamicColor role{.name = "inverseSurface", .palette = neutralPalette, .tone = byMode(90.0, 20.0)};
  return role;
}

const DynamicColor& inverseOnSurface() {
  static const DynamicColor role{
      .name = "inverseOnSurface",
      .palette = neutralPalette,
      .tone = byMode(20.0, 95.0),
      .background = [](const DynamicScheme&) -> const DynamicColor& { return inverseSurface(); },
      .contrastCurve = kTextCurve};
  return role;
}

const DynamicColor& outline() {
  static const DynamicColor role{.name = "outline",
                                 .palette = neutralVariantPalette,
                                 .tone = byMode(60.0, 50.0),
                                 .background = highestSurface,
                                 .contrastCurve = kOutlineCurve};
  return role;
}

const DynamicColor& outlineVariant() {
  static const DynamicColor role{.name = "outlineVariant",
                                 .palette = neutralVariantPalette,
                                 .tone = byMode(30.0, 80.0),
                                 .background = highestSurface,
                                 .contrastCurve = kOutlineVariantCurve};
  return role;
}

const DynamicColor& shadow() {
  static const DynamicColor role{.name = "shadow", .palette = neutralPalette, .tone = always(0.0)};
  return role;
}

const DynamicColor& scrim() {
  static const DynamicColor role{.name = "scrim", .palette = neutralPalette, .tone = always(0.0)};
  return role;
}

// An accent (primary, secondary, tertiary, error) comes as four roles: the accent, its
// container, and the content colour on each. Accent and container form a tone-delta pair.
struct AccentRoles {
  DynamicColor accent;
  DynamicColor onAccent;
  DynamicColor container;
  DynamicColor onContainer;
};

template <const AccentRoles& (*Roles)()>
const DynamicColor& accentOf() {
  return Roles().accent;
}

template <const AccentRoles& (*Roles)()>
const DynamicColor& containerOf() {
  return Roles().container;
}

template <const AccentRoles& (*Roles)()>
AccentRoles accentRoles(std::string_view accentName, std::string_view onAccentName, std::string_view containerName,
                        std::string_view onContainerName, const TonalPalette& (*palette)(const DynamicScheme&)) {
  const ToneDeltaPair pair{
      .nearer = containerOf<Roles>, .farther = accentOf<Roles>, .delta = 10.0, .stayTogether = false};
  return AccentRoles{
      .accent = {.name = accentName,
                 .palette = palette,
                 .tone = byMode(80.0, 40.0),
                 .isBackground = true,
                 .background = highestSurface,
                 .contrastCurve = kAccentCurve,
                 .toneDeltaPair = pair},
      .onAccent = {.name = onAccentName,
                   .palette = palette,
                   .tone = byMode(20.0, 100.0),
                   .background = [](const DynamicScheme&) -> const DynamicColor& { return accentOf<Roles>(); },
                   .contrastCurve = kOnAccentCurve},
      .container = {.name = containerName,
                    .palette = palette,
                    .tone = byMode(30.0, 90.0),
                    .isBackground = true,
                    .background = highestSurface,
                    .contrastCurve = kContainerCurve,
                    .toneDeltaPair = pair},
      .onContainer = {.name = onContainerName,
                      .palette = palette,
                      .tone = byMode(90.0, 30.0),
                      .background = [](const DynamicScheme&) -> const DynamicColor& { return containerOf<Roles>(); },
                      .contrastCurve = kOnContainerCurve},
  };
}

const AccentRoles& primaryRoles() {
  static const AccentRoles roles =
      accentRoles<primaryRoles>("primary", "onPrimary", "primaryContainer", "onPrimaryContainer", primaryPalette);
  return roles;
}

const AccentRoles& secondaryRoles() {
  static const AccentRoles roles = accentRoles<secondaryRoles>("secondary", "onSecondary", "secondaryContainer",
                                                               "onSecondaryContainer", secondaryPalette);
  return roles;
}

const AccentRoles& tertiaryRoles() {
  static const AccentRoles roles =
      accentRoles<tertiaryRoles>("tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer", tertiaryPalette);
  return roles;
}

const AccentRoles& errorRoles() {
  static const AccentRoles roles =
      accentRoles<errorRoles>("error", "onError", "errorContainer", "onErrorContainer", errorPalette);
  return roles;
}

const DynamicColor& inversePrimary() {
  static const DynamicColor role{
      .name = "inversePrimary",
      .palette = primaryPalette,
      .tone = byMode(40.0, 80.0),
      .background = [](const DynamicScheme&) -> const DynamicColor& { return inverseSurface(); },
      .contrastCurve = kAccentCurve};
  return role;
}

const std::array<const DynamicColor*, 34>& allRoles() {
  static const std::array<const DynamicColor*, 34> roles{
      &primaryRoles().accent,
      &primaryRoles().onAccent,
      &primaryRoles().container,
      &primaryRoles().onContainer,
      &secondaryRoles().accent,
      &secondaryRoles().onAccent,
      &secondaryRoles().container,
      &secondaryRoles().onContainer,
      &tertiaryRoles().accent,
      &tertiaryRoles().onAccent,
      &tertiaryRoles().container,
      &tertiaryRoles().onContainer,
      &errorRoles().accent,
      &errorRoles().onAccent,
      &errorRoles().container,
      &errorRoles().onContainer,
      &surface(),
      &onSurface(),
      &surfaceVariant(),
      &onSurfaceVariant(),
      &outline(),
      &outlineVariant(),
      &shadow(),
      &scrim(),
      &inverseSurface(),
      &inverseOnSurface(),
      &inversePrimary(),
      &surfaceDim(),
      &surfaceBright(),
      &surfaceContainerLowest(),
      &surfaceContainerLow(),
      &surfaceContainer(),
      &surfaceContainerHigh(),
      &surfaceContainerHighest(),
  };
  return roles;
}

}  // namespace

std::span<const DynamicColor* const> schemeRoles() { return allRoles(); }

const DynamicColor* schemeRoleNamed(std::string_view name) {
  for (const DynamicColor* role : allRoles()) {
    if (role->name == name) return role;
  }
  return nullptr;
}

}  // namespace dravolin
