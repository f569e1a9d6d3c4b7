#include "core/theme/color_math.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(ColorMath, LstarAndLuminanceMatchKnownValuesOnBothSegments) {
  struct Case {
    double lstar;
    double y;
  };
  // L* 8 is where the cube-root curve meets the linear segment near black.
  constexpr Case kCases[]{
      {0.0, 0.0}, {5.0, 0.553528229939727}, {8.0, 0.8856451679035631}, {50.0, 18.418651851244416}, {100.0, 100.0}};
  for (const Case& c : kCases) {
    EXPECT_NEAR(yFromLstar(c.lstar), c.y, 1e-9) << "L* " << c.lstar;
    EXPECT_NEAR(lstarFromY(c.y), c.lstar, 1e-9) << "Y " << c.y;
  }
  for (double lstar = 0.0; lstar <= 100.0; lstar += 0.25) {
    EXPECT_NEAR(lstarFromY(yFromLstar(lstar)), lstar, 1e-9);
  }
}

TEST(ColorMath, LinearisationInvertsExactlyForEveryChannelValue) {
  EXPECT_NEAR(linearized(10), 0.3035269835488375, 1e-12) << "linear segment";
  EXPECT_NEAR(linearized(128), 21.586050011389926, 1e-12) << "power segment";
  EXPECT_DOUBLE_EQ(linearized(255), 100.0);
  for (int channel = 0; channel <= 255; ++channel) {
    const auto value = static_cast<std::uint8_t>(channel);
    EXPECT_NEAR(delinearized(linearized(value)), channel, 1e-9);
    const Argb grey = argbFromRgb(value, value, value);
    EXPECT_EQ(argbFromLinearRgb(linearRgbFromArgb(grey)), grey);
  }
}

TEST(ColorMath, LinearRgbOutsideTheGamutIsClampedNotWrapped) {
  EXPECT_EQ(argbFromLinearRgb({-5.0, 40.0, 130.0}), argbFromRgb(0, 170, 255));
}

TEST(ColorMath, WhiteMapsToTheD65WhitePointAndBack) {
  const Vec3 white = xyzFromArgb(0xFFFFFFFF);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(white[i], kWhitePointD65[i], 1e-3);
  const Vec3 linear{12.5, 60.0, 97.0};
  const Vec3 back = multiply(kLinearRgbFromXyz, multiply(kXyzFromLinearRgb, linear));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], linear[i], 1e-9);
}

TEST(ColorMath, GreyOfATone) {
  EXPECT_EQ(argbFromLstar(0.0), 0xFF000000u);
  EXPECT_EQ(argbFromLstar(100.0), 0xFFFFFFFFu);
  EXPECT_EQ(argbFromLstar(50.0), 0xFF777777u);
  EXPECT_NEAR(lstarFromArgb(0xFF777777), 50.0, 0.3);
}

TEST(ColorMath, DegreesWrapIntoOneTurn) {
  struct Case {
    double in;
    double out;
  };
  constexpr Case kCases[]{{0.0, 0.0}, {359.5, 359.5}, {360.0, 0.0}, {725.0, 5.0}, {-30.0, 330.0}, {-720.0, 0.0}};
  for (const Case& c : kCases) EXPECT_DOUBLE_EQ(sanitizeDegrees(c.in), c.out) << c.in;
  const double tinyNegative = sanitizeDegrees(-1e-15);
  EXPECT_GE(tinyNegative, 0.0);
  EXPECT_LT(tinyNegative, 360.0);
}

}  // namespace
}  // namespace dravolin
