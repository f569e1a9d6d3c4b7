#include "core/theme/contrast.h"

#include <gtest/gtest.h>

#include "core/theme/color_math.h"
#include "core/theme/contrast_curve.h"

namespace dravolin {
namespace {

TEST(Contrast, RatioOfTonesFollowsWcag) {
  EXPECT_DOUBLE_EQ(ratioOfTones(0.0, 100.0), 21.0);
  EXPECT_DOUBLE_EQ(ratioOfTones(100.0, 0.0), 21.0);
  EXPECT_DOUBLE_EQ(ratioOfTones(40.0, 40.0), 1.0);
  EXPECT_NEAR(ratioOfTones(50.0, 100.0), 105.0 / (yFromLstar(50.0) + 5.0), 1e-12);
  EXPECT_DOUBLE_EQ(ratioOfTones(-20.0, 130.0), 21.0) << "tones are clamped to 0..100";
  EXPECT_DOUBLE_EQ(ratioOfYs(20.0, 5.0), ratioOfYs(5.0, 20.0));
}

// Each found tone reaches the ratio (with the small margin beyond it), on the asked side.
TEST(Contrast, LighterAndDarkerTonesReachTheRatio) {
  for (const double ratio : {1.5, 3.0, 4.5, 7.0}) {
    for (double tone = 0.0; tone <= 100.0; tone += 2.5) {
      SCOPED_TRACE(testing::Message() << "tone " << tone << ", ratio " << ratio);
      if (const auto lighter = lighterTone(tone, ratio)) {
        EXPECT_GT(*lighter, tone);
        EXPECT_LE(*lighter, 100.0);
        EXPECT_GE(ratioOfTones(*lighter, tone), ratio);
        EXPECT_LT(ratioOfTones(*lighter - 1.0, tone), ratio) << "not much lighter than needed";
      } else {
        EXPECT_LT(ratioOfTones(99.6, tone), ratio) << "white would have done";
      }
      if (const auto darker = darkerTone(tone, ratio)) {
        EXPECT_LT(*darker, tone);
        EXPECT_GE(*darker, 0.0);
        EXPECT_GE(ratioOfTones(*darker, tone), ratio);
        EXPECT_LT(ratioOfTones(*darker + 1.0, tone), ratio) << "not much darker than needed";
      } else {
        EXPECT_LT(ratioOfTones(0.4, tone), ratio) << "black would have done";
      }
    }
  }
}

TEST(Contrast, OutOfRangeRequestsHaveNoAnswerOrFallBackToBlackAndWhite) {
  EXPECT_FALSE(lighterTone(90.0, 4.5));
  EXPECT_FALSE(darkerTone(10.0, 4.5));
  EXPECT_FALSE(lighterTone(-1.0, 1.5));
  EXPECT_FALSE(darkerTone(101.0, 1.5));
  EXPECT_DOUBLE_EQ(lighterToneOrWhite(90.0, 4.5), 100.0);
  EXPECT_DOUBLE_EQ(darkerToneOrBlack(10.0, 4.5), 0.0);
  EXPECT_DOUBLE_EQ(darkerToneOrBlack(90.0, 4.5), *darkerTone(90.0, 4.5));
}

TEST(Contrast, ForegroundToneChoosesTheSideThatWorks) {
  struct Case {
    double background;
    double ratio;
    enum Side { Lighter, Darker, White, Black } side;
  };
  constexpr Case kCases[]{
      {90.0, 4.5, Case::Darker},   // light background, dark text
      {10.0, 4.5, Case::Lighter},  // dark background, light text
      {59.4, 3.0, Case::Lighter},  // rounds below 60: light text preferred while it reaches the ratio
      {50.0, 4.5, Case::Darker},   // light text falls short of 4.5 on mid grey, dark text reaches it
      {50.0, 21.0, Case::Black},   // neither reaches: the clearly better one
      {49.4, 21.0, Case::White},   // neither reaches and they are about equal: the preferred side
  };
  for (const Case& c : kCases) {
    const double tone = foregroundTone(c.background, c.ratio);
    SCOPED_TRACE(testing::Message() << "background " << c.background << ", ratio " << c.ratio);
    switch (c.side) {
      case Case::Lighter:
        EXPECT_DOUBLE_EQ(tone, *lighterTone(c.background, c.ratio));
        break;
      case Case::Darker:
        EXPECT_DOUBLE_EQ(tone, *darkerTone(c.background, c.ratio));
        break;
      case Case::White:
        EXPECT_DOUBLE_EQ(tone, 100.0);
        break;
      case Case::Black:
        EXPECT_DOUBLE_EQ(tone, 0.0);
        break;
    }
  }
}

TEST(ContrastCurve, InterpolatesBetweenItsFourLevels) {
  constexpr ContrastCurve kCurve{3.0, 4.5, 7.0, 11.0};
  struct Case {
    double level;
    double ratio;
  };
  constexpr Case kCases[]{{-2.0, 3.0}, {-1.0, 3.0}, {-0.5, 3.75}, {0.0, 4.5}, {0.4, 6.5},
                          {0.5, 7.0},  {0.75, 9.0}, {1.0, 11.0},  {3.0, 11.0}};
  for (const Case& c : kCases) EXPECT_DOUBLE_EQ(kCurve.at(c.level), c.ratio) << "level " << c.level;
}

}  // namespace
}  // namespace dravolin
