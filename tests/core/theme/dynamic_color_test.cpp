#include "core/theme/dynamic_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/theme/contrast.h"
#include "core/theme/dynamic_scheme.h"
#include "core/theme/scheme_roles.h"
#include "core/theme/theme_seeds.h"

namespace dravolin {
namespace {

constexpr double kContrastLevels[]{-1.0, -0.5, 0.0, 0.4, 0.5, 0.75, 1.0};

const DynamicColor& role(std::string_view name) {
  const DynamicColor* found = schemeRoleNamed(name);
  if (found == nullptr) throw std::invalid_argument("no role " + std::string(name));
  return *found;
}

template <typename Check>
void forEverySchemeVariant(Check check) {
  for (const ThemeSeedOption& seed : themeSeedOptions()) {
    for (const bool isDark : {false, true}) {
      for (const double level : kContrastLevels) {
        SCOPED_TRACE(testing::Message() << seed.id << (isDark ? " dark" : " light") << ", contrast " << level);
        check(tonalSpotScheme(seed.color, isDark, level));
      }
    }
  }
}

// Accent and container stay at least 10 tones apart, the accent on the far side from the
// surfaces, however contrast moves them.
TEST(DynamicColor, AccentsKeepTheirDistanceFromTheirContainers) {
  constexpr std::string_view kPairs[][2]{{"primary", "primaryContainer"},
                                         {"secondary", "secondaryContainer"},
                                         {"tertiary", "tertiaryContainer"},
                                         {"error", "errorContainer"}};
  forEverySchemeVariant([&](const DynamicScheme& scheme) {
    for (const auto& [accent, container] : kPairs) {
      const double accentTone = resolvedTone(role(accent), scheme);
      const double containerTone = resolvedTone(role(container), scheme);
      const double outward = scheme.isDark ? accentTone - containerTone : containerTone - accentTone;
      EXPECT_GE(outward, 10.0 - 1e-9) << accent << " " << accentTone << " vs " << container << " " << containerTone;
    }
  });
}

// Roles that carry text or icons must not sit in 50..60, where neither light nor dark content
// reads well.
TEST(DynamicColor, BackgroundRolesAvoidTheMidToneBand) {
  forEverySchemeVariant([](const DynamicScheme& scheme) {
    for (const DynamicColor* color : schemeRoles()) {
      if (!color->isBackground) continue;
      const double tone = resolvedTone(*color, scheme);
      EXPECT_FALSE(50.0 <= tone && tone < 60.0) << color->name << " at " << tone;
    }
  });
}

// From standard contrast up, every role reaches its curve's ratio on its background wherever
// black or white could; below it, roles may give contrast up but never drop under the curve.
TEST(DynamicColor, RolesReachTheirContrastOnTheirBackground) {
  forEverySchemeVariant([](const DynamicScheme& scheme) {
    for (const DynamicColor* color : schemeRoles()) {
      if (color->background == nullptr) continue;
      const double backgroundTone = resolvedTone(color->background(scheme), scheme);
      const double wanted = color->contrastCurve.at(scheme.contrastLevel);
      const double reachable = std::max(ratioOfTones(0.0, backgroundTone), ratioOfTones(100.0, backgroundTone));
      const double ratio = ratioOfTones(resolvedTone(*color, scheme), backgroundTone);
      EXPECT_GE(ratio, std::min(wanted, reachable) - 0.05) << color->name << " on " << color->background(scheme).name;
    }
  });
}

// Hand-made roles that drive the tone-pair resolution through each of its branches: a pair
// on a white (light scheme) or black (dark scheme) background, asking for no contrast, so
// only the spacing and the mid-tone band move them.
const TonalPalette& anyPalette(const DynamicScheme& scheme) { return scheme.neutral; }

template <double Tone>
double fixedTone(const DynamicScheme&) {
  return Tone;
}

const DynamicColor& plainBackground(const DynamicScheme& scheme) {
  static const DynamicColor white{.name = "white", .palette = anyPalette, .tone = fixedTone<100.0>};
  static const DynamicColor black{.name = "black", .palette = anyPalette, .tone = fixedTone<0.0>};
  return scheme.isDark ? black : white;
}

template <double Near, double Far, bool StayTogether>
struct PairFixture {
  static const DynamicColor& nearer() {
    static const DynamicColor color{.name = "nearer",
                                    .palette = anyPalette,
                                    .tone = fixedTone<Near>,
                                    .isBackground = true,
                                    .background = plainBackground,
                                    .toneDeltaPair = pair()};
    return color;
  }
  static const DynamicColor& farther() {
    static const DynamicColor color{.name = "farther",
                                    .palette = anyPalette,
                                    .tone = fixedTone<Far>,
                                    .isBackground = true,
                                    .background = plainBackground,
                                    .toneDeltaPair = pair()};
    return color;
  }
  static ToneDeltaPair pair() {
    return {.nearer = nearer, .farther = farther, .delta = 10.0, .stayTogether = StayTogether};
  }
};

TEST(DynamicColor, TonePairsKeepTheirSpacingAndLeaveTheMidToneBand) {
  struct Case {
    const char* what;
    DynamicColorRef nearer;
    DynamicColorRef farther;
    bool isDark;
    double nearTone;
    double farTone;
  };
  const Case kCases[]{
      {"far enough apart: unchanged", PairFixture<70.0, 40.0, false>::nearer, PairFixture<70.0, 40.0, false>::farther,
       false, 70.0, 40.0},
      {"too close: farther pushed out", PairFixture<80.0, 75.0, false>::nearer, PairFixture<80.0, 75.0, false>::farther,
       false, 80.0, 70.0},
      {"farther at the end of the range: nearer pulled back", PairFixture<5.0, 2.0, false>::nearer,
       PairFixture<5.0, 2.0, false>::farther, false, 10.0, 0.0},
      {"farther in the band alone", PairFixture<70.0, 55.0, false>::nearer, PairFixture<70.0, 55.0, false>::farther,
       false, 70.0, 49.0},
      {"farther in the band, staying together", PairFixture<70.0, 55.0, true>::nearer,
       PairFixture<70.0, 55.0, true>::farther, false, 49.0, 39.0},
      {"nearer in the band, light", PairFixture<55.0, 30.0, false>::nearer, PairFixture<55.0, 30.0, false>::farther,
       false, 49.0, 30.0},
      {"nearer in the band, dark", PairFixture<55.0, 65.0, false>::nearer, PairFixture<55.0, 65.0, false>::farther,
       true, 60.0, 70.0},
  };
  for (const Case& c : kCases) {
    const DynamicScheme scheme = tonalSpotScheme(0xFF009688, c.isDark, 0.0);
    EXPECT_DOUBLE_EQ(resolvedTone(c.nearer(), scheme), c.nearTone) << c.what;
    EXPECT_DOUBLE_EQ(resolvedTone(c.farther(), scheme), c.farTone) << c.what;
  }
}

template <double Base, double Ratio>
const DynamicColor& unpairedBackgroundRole() {
  static const DynamicColor color{.name = "unpaired",
                                  .palette = anyPalette,
                                  .tone = fixedTone<Base>,
                                  .isBackground = true,
                                  .background = plainBackground,
                                  .contrastCurve = {Ratio, Ratio, Ratio, Ratio}};
  return color;
}

TEST(DynamicColor, UnpairedBackgroundRolesLeaveTheBandOnTheSideThatKeepsContrast) {
  const DynamicScheme light = tonalSpotScheme(0xFF009688, false, 0.0);
  const DynamicScheme dark = tonalSpotScheme(0xFF009688, true, 0.0);
  EXPECT_DOUBLE_EQ(resolvedTone(unpairedBackgroundRole<55.0, 1.0>(), light), 49.0);
  EXPECT_DOUBLE_EQ(resolvedTone(unpairedBackgroundRole<55.0, 1.0>(), dark), 49.0);
  // On black, tone 49 falls short of 5:1 while 55 reached it: up to 60 instead.
  EXPECT_DOUBLE_EQ(resolvedTone(unpairedBackgroundRole<55.0, 5.0>(), dark), 60.0);
  EXPECT_DOUBLE_EQ(resolvedTone(unpairedBackgroundRole<45.0, 1.0>(), dark), 45.0);
}

// Below standard contrast a role gives up contrast it had: it moves to the tone that just
// reaches its curve's ratio, even where its base tone reached more (where black or white can
// reach it at all).
TEST(DynamicColor, BelowStandardContrastRolesSitAtTheirCurvesRatio) {
  for (const ThemeSeedOption& seed : themeSeedOptions()) {
    for (const bool isDark : {false, true}) {
      for (const double level : {-1.0, -0.5}) {
        const DynamicScheme scheme = tonalSpotScheme(seed.color, isDark, level);
        for (const DynamicColor* color : schemeRoles()) {
          if (color->background == nullptr || color->toneDeltaPair) continue;
          const double backgroundTone = resolvedTone(color->background(scheme), scheme);
          const double wanted = color->contrastCurve.at(level);
          if (std::max(ratioOfTones(0.0, backgroundTone), ratioOfTones(100.0, backgroundTone)) < wanted) continue;
          const double ratio = ratioOfTones(resolvedTone(*color, scheme), backgroundTone);
          EXPECT_NEAR(ratio, wanted, 0.05 * wanted)
              << seed.id << (isDark ? " dark" : " light") << ", contrast " << level << ": " << color->name;
        }
      }
    }
  }
}

TEST(DynamicColor, SchemeRolesHaveDistinctNamesAndResolveToTheirPalette) {
  const DynamicScheme scheme = tonalSpotScheme(0xFF3F51B5, false, 0.0);
  const auto roles = schemeRoles();
  for (std::size_t i = 0; i < roles.size(); ++i) {
    EXPECT_EQ(schemeRoleNamed(roles[i]->name), roles[i]);
    for (std::size_t j = i + 1; j < roles.size(); ++j) EXPECT_NE(roles[i]->name, roles[j]->name);
    const TonalPalette& palette = roles[i]->palette(scheme);
    EXPECT_EQ(resolvedArgb(*roles[i], scheme), palette.tone(resolvedTone(*roles[i], scheme))) << roles[i]->name;
  }
  EXPECT_EQ(schemeRoleNamed("background"), nullptr);
}

TEST(DynamicScheme, TonalSpotPalettesFollowTheSeedHue) {
  const DynamicScheme scheme = tonalSpotScheme(0xFF3F51B5, true, 0.0);
  const double hue = scheme.source.hue();
  EXPECT_NEAR(hue, 278.712, 1e-3);
  struct Case {
    const TonalPalette& palette;
    double hue;
    double chroma;
  };
  const Case cases[]{{scheme.primary, hue, 36.0},         {scheme.secondary, hue, 16.0},
                     {scheme.tertiary, hue + 60.0, 24.0}, {scheme.neutral, hue, 6.0},
                     {scheme.neutralVariant, hue, 8.0},   {scheme.error, 25.0, 84.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(c.palette.hue(), c.hue, 1e-9);
    EXPECT_DOUBLE_EQ(c.palette.chroma(), c.chroma);
  }
}

}  // namespace
}  // namespace dravolin
