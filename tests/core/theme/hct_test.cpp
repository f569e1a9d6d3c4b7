#include "core/theme/hct.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/theme/color_math.h"
#include "core/theme/hct_solver.h"
#include "core/theme/tonal_palette.h"

namespace dravolin {
namespace {

double hueDistance(double a, double b) {
  const double d = sanitizeDegrees(a - b);
  return std::min(d, 360.0 - d);
}

bool onGamutBorder(Argb color) {
  for (const std::uint8_t channel : {redOf(color), greenOf(color), blueOf(color)}) {
    if (channel == 0 || channel == 255) return true;
  }
  return false;
}

TEST(Hct, RoundTripsSrgbColoursAcrossTheGamut) {
  for (int r = 0; r <= 255; r += 15) {
    for (int g = 0; g <= 255; g += 15) {
      for (int b = 0; b <= 255; b += 15) {
        const Argb color =
            argbFromRgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
        const Hct hct = Hct::fromArgb(color);
        ASSERT_EQ(Hct::from(hct.hue(), hct.chroma(), hct.tone()).argb(), color)
            << std::hex << color << " (hue " << hct.hue() << ", chroma " << hct.chroma() << ", tone " << hct.tone()
            << ")";
      }
    }
  }
}

// The cube's corners are the most chromatic colours of their hue and tone, so asking for far
// more chroma at their hue and tone must land on them.
TEST(Hct, ExcessChromaAtAPrimaryHueAndToneGivesThePrimary) {
  for (const Argb corner : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u}) {
    const Hct hct = Hct::fromArgb(corner);
    EXPECT_EQ(Hct::from(hct.hue(), 200.0, hct.tone()).argb(), corner) << std::hex << corner;
  }
}

TEST(Hct, ChromaOutOfReachIsCappedAtTheGamutBorder) {
  for (double hue = 0.0; hue < 360.0; hue += 22.5) {
    for (const double tone : {5.0, 20.0, 35.0, 50.0, 65.0, 80.0, 95.0}) {
      const Hct capped = Hct::from(hue, 150.0, tone);
      SCOPED_TRACE(testing::Message() << "hue " << hue << ", tone " << tone);
      EXPECT_NEAR(capped.tone(), tone, 0.5);
      EXPECT_LT(capped.chroma(), 150.0);
      EXPECT_TRUE(onGamutBorder(capped.argb())) << std::hex << capped.argb();
      EXPECT_EQ(Hct::from(hue, 1000.0, tone).argb(), capped.argb());
      // Near black and white 8-bit steps are too coarse for hue and chroma to be held tightly.
      if (tone >= 20.0 && tone <= 80.0) {
        EXPECT_LT(hueDistance(capped.hue(), hue), 1.5);
        // A little less than the cap is reachable as asked: the cap really is the limit.
        const double inside = capped.chroma() - 3.0;
        EXPECT_NEAR(Hct::from(hue, inside, tone).chroma(), inside, 0.75);
      }
    }
  }
}

TEST(Hct, ExtremeTonesAndZeroChromaGiveGreys) {
  for (const double hue : {0.0, 90.0, 200.0, 359.9}) {
    for (const double chroma : {0.0, 10.0, 120.0}) {
      EXPECT_EQ(solveHct(hue, chroma, 0.0), 0xFF000000u);
      EXPECT_EQ(solveHct(hue, chroma, 100.0), 0xFFFFFFFFu);
    }
    EXPECT_EQ(solveHct(hue, 0.0, 50.0), argbFromLstar(50.0));
  }
  // Hues outside one turn mean the same hue.
  EXPECT_EQ(solveHct(-90.0, 40.0, 60.0), solveHct(270.0, 40.0, 60.0));
  EXPECT_EQ(solveHct(450.0, 40.0, 60.0), solveHct(90.0, 40.0, 60.0));
}

TEST(TonalPalette, TonesKeepThePalettesHueAndChromaWhereSrgbHoldsThem) {
  for (const double hue : {25.0, 145.0, 278.7}) {
    const TonalPalette palette(hue, 36.0);
    double previousTone = -1.0;
    for (double tone = 0.0; tone <= 100.0; tone += 5.0) {
      const Hct color = palette.hct(tone);
      SCOPED_TRACE(testing::Message() << "hue " << hue << ", tone " << tone);
      EXPECT_NEAR(color.tone(), tone, 0.5);
      EXPECT_GT(color.tone(), previousTone);
      previousTone = color.tone();
      EXPECT_LE(color.chroma(), 37.0);
      if (tone >= 20.0 && tone <= 90.0) {
        EXPECT_LT(hueDistance(color.hue(), hue), 1.5);
        // Less chroma than asked only where sRGB runs out of it.
        if (!onGamutBorder(color.argb())) {
          EXPECT_NEAR(color.chroma(), 36.0, 1.0);
        }
      }
      EXPECT_EQ(palette.tone(tone), color.argb());
    }
  }
}

}  // namespace
}  // namespace dravolin
