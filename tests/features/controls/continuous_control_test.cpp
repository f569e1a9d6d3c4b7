#include "features/controls/rows/continuous_control.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(ContinuousControlTest, SnapsToTheStepAndStaysInRange) {
  const ContinuousRange sharpness{.minimum = 0, .step = 25, .maximum = 100};
  EXPECT_EQ(continuousDivisions(sharpness), 4U);
  struct Case {
    double position;
    std::uint32_t snapped;
  };
  for (const auto& [position, snapped] : {Case{0, 0}, Case{12.4, 0}, Case{12.5, 25}, Case{62.6, 75}, Case{99, 100},
                                          Case{140, 100}, Case{-8, 0}}) {
    EXPECT_EQ(snapContinuous(sharpness, position), snapped) << position;
  }
  EXPECT_EQ(stepContinuous(sharpness, 100, +1), std::nullopt);
  EXPECT_EQ(stepContinuous(sharpness, 100, -1), 75U);
  EXPECT_EQ(stepContinuous(sharpness, 10, -1), 0U);
}

TEST(ContinuousControlTest, TheMonitorsMaximumBoundsEverything) {
  const ContinuousRange reported{.minimum = 0, .step = 1, .maximum = 50};
  EXPECT_EQ(continuousDivisions(reported), 50U);
  EXPECT_EQ(snapContinuous(reported, 80), 50U);
  EXPECT_EQ(stepContinuous(reported, 50, +1), std::nullopt);
  // A step larger than the maximum leaves a continuous slider.
  EXPECT_EQ(continuousDivisions(ContinuousRange{.minimum = 0, .step = 25, .maximum = 10}), std::nullopt);
  EXPECT_EQ(continuousDivisions(ContinuousRange{.minimum = 0, .step = 0, .maximum = 10}), std::nullopt);
}

}  // namespace
}  // namespace dravolin
