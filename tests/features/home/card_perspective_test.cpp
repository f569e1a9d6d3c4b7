#include "features/home/card_perspective.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "features/home/card_slot_animation.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;

// One column to the right: scale 0.92, turned by -0.42 rad, 380 right and 170 back, then the
// perspective, about the card's centre (210, 142.5). Values worked out independently.
TEST(CardPlacement, MatrixOfTheRightNeighbour) {
  const CardPlacement placement = cardPlacementFor({1, 0, 0});
  EXPECT_DOUBLE_EQ(placement.distance, 1);
  EXPECT_DOUBLE_EQ(placement.focus, 0);
  EXPECT_DOUBLE_EQ(placement.scale, 0.92);
  EXPECT_DOUBLE_EQ(placement.opacity, 0.72);
  const std::array<double, 16> expected{
      0.9582108043839871,    0.0,  -0.12013743686119305,  442.32573107936264,  //
      0.08018609309416447,   0.92, 0.1951727609917559,    30.898420450225444,  //
      0.0,                   0.0,  1.0,                   0.0,                 //
      0.0005627094252222068, 0.0,  0.0013696334104684625, 1.1368310207033365,
  };
  const std::array<double, 16> actual = placement.transform.rowMajor();
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "entry " << i;

  // The near (left) edge is taller than the far one: the card turns towards the centre.
  const ProjectedPoint topLeft = project(placement.transform, 0, 0);
  const ProjectedPoint topRight = project(placement.transform, 420, 0);
  EXPECT_NEAR(topLeft.x, 389.0866127190159, 1e-9);
  EXPECT_NEAR(topLeft.y, 27.179431144576927, 1e-9);
  EXPECT_NEAR(topRight.x, 615.2005191329987, 1e-9);
  EXPECT_NEAR(topRight.y, 47.027409243435294, 1e-9);
}

TEST(CardPlacement, TheFrontCardStaysWhereItIs) {
  const CardPlacement placement = cardPlacementFor({0, 0, 0});
  for (double x : {0.0, 210.0, 420.0}) {
    for (double y : {0.0, 285.0}) {
      const ProjectedPoint point = project(placement.transform, x, y);
      EXPECT_NEAR(point.x, x, 1e-12);
      EXPECT_NEAR(point.y, y, 1e-12);
    }
  }
  EXPECT_DOUBLE_EQ(placement.opacity, 1);
  EXPECT_DOUBLE_EQ(placement.scale, 1);
}

// Inside the selected stack each card behind is lifted by 55 and pushed back by 100; the same
// card in a neighbouring stack (focus 0) is not lifted.
TEST(CardPlacement, TheSelectedStackFansOutUpwards) {
  const auto centreOf = [](const CardSlot& slot) { return project(cardPlacementFor(slot).transform, 210, 142.5); };
  EXPECT_NEAR(centreOf({0, 0, 1}).y, 142.5 - 55 / 1.15, 1e-9);
  EXPECT_NEAR(centreOf({0, 0, 2}).y, 142.5 - 110 / 1.30, 1e-9);
  EXPECT_NEAR(centreOf({0, 0, 1}).x, 210, 1e-9);
  EXPECT_NEAR(centreOf({0, 1, 1}).y, 142.5 + 340 / (1 + 0.0015 * (170 + 100)), 1e-9) << "no lift off the centre";
}

TEST(CardPlacement, ScaleAndOpacityRecedeWithinTheirBounds) {
  struct Case {
    CardSlot slot;
    double scale;
    double opacity;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0.92, 0.72},  {{-1, 0, 0}, 0.92, 0.72}, {{2, 0, 0}, 0.84, 0.44}, {{3, 0, 0}, 0.76, 0.16},
      {{4, 0, 0}, 0.68, 0.15},  {{0, 1, 0}, 0.78, 0.72},  {{0, -3, 0}, 0.4, 0.16}, {{0, 0, 1}, 0.94, 0.82},
      {{0, 0, 2}, 0.88, 0.64},  {{-1, 1, 1}, 0.7 * 0.94, 0.44 * 0.82}, {{9, 9, 4}, 0.4, 0.15},
  };
  for (const Case& c : cases) {
    const CardPlacement placement = cardPlacementFor(c.slot);
    EXPECT_NEAR(placement.scale, c.scale, 1e-12) << c.slot.column << "," << c.slot.row << "," << c.slot.depth;
    EXPECT_NEAR(placement.opacity, c.opacity, 1e-12) << c.slot.column << "," << c.slot.row << "," << c.slot.depth;
  }
}

// Flattening the z row must not move anything on the card: x, y and w stay those of the
// full product, so only the depth output (which the scene graph would clip on) is gone.
TEST(CardPlacement, TheZRowIsFlatAndTheProjectionUnchanged) {
  for (const CardSlot& slot : {CardSlot{1, 0, 0}, CardSlot{-2, 1, 0}, CardSlot{0.4, -0.3, 1.5}, CardSlot{0, 0, 3}}) {
    const Matrix4& transform = cardPlacementFor(slot).transform;
    EXPECT_EQ(transform.m[2], (std::array<double, 4>{0, 0, 1, 0}));
    for (std::size_t row : {0u, 1u, 3u}) EXPECT_NE(transform.m[row], (std::array<double, 4>{0, 0, 0, 0}));
    // w stays positive over the whole card, so no corner flips behind the viewer.
    for (double x : {0.0, 420.0}) {
      for (double y : {0.0, 285.0}) {
        EXPECT_GT(transform.m[3][0] * x + transform.m[3][1] * y + transform.m[3][3], 0);
      }
    }
  }
}

TEST(EaseOutCubic, StartsFastAndLandsGently) {
  EXPECT_DOUBLE_EQ(easeOutCubic(0), 0);
  EXPECT_DOUBLE_EQ(easeOutCubic(0.5), 0.875);
  EXPECT_DOUBLE_EQ(easeOutCubic(1), 1);
  EXPECT_DOUBLE_EQ(easeOutCubic(1.5), 1);
  EXPECT_DOUBLE_EQ(easeOutCubic(-1), 0);
}

TEST(CardSlotAnimation, ANewCardStandsAtItsSlotAndLaterChangesGlideFor420Ms) {
  const TimePoint start{5s};
  CardSlotAnimation animation({1, 0, 0});
  EXPECT_FALSE(animation.isRunning(start));
  EXPECT_EQ(animation.valueAt(start), (CardSlot{1, 0, 0}));

  animation.retarget({0, 0, 0}, start);
  EXPECT_TRUE(animation.isRunning(start));
  EXPECT_EQ(animation.valueAt(start), (CardSlot{1, 0, 0}));
  EXPECT_NEAR(animation.valueAt(start + 210ms).column, 1 - 0.875, 1e-12);
  EXPECT_TRUE(animation.isRunning(start + 419ms));
  EXPECT_FALSE(animation.isRunning(start + 420ms));
  EXPECT_EQ(animation.valueAt(start + 420ms), (CardSlot{0, 0, 0}));
  EXPECT_EQ(animation.valueAt(start + 10s), (CardSlot{0, 0, 0}));
}

TEST(CardSlotAnimation, AnInterruptedGlideStartsFromWhereTheCardIs) {
  const TimePoint start{};
  CardSlotAnimation animation({0, 0, 0});
  animation.retarget({2, 0, 1}, start);
  const CardSlot midway = animation.valueAt(start + 210ms);  // 87.5 % of the way
  EXPECT_NEAR(midway.column, 1.75, 1e-12);
  EXPECT_NEAR(midway.depth, 0.875, 1e-12);

  animation.retarget({2, 0, 1}, start + 210ms);  // the same slot again: keeps gliding
  EXPECT_NEAR(animation.valueAt(start + 315ms).column, 2 * easeOutCubic(0.75), 1e-12);

  animation.retarget({-1, 0, 0}, start + 210ms);
  EXPECT_NEAR(animation.valueAt(start + 210ms).column, 1.75, 1e-12) << "no jump";
  EXPECT_NEAR(animation.valueAt(start + 420ms).column, 1.75 + (-1 - 1.75) * 0.875, 1e-12);
  EXPECT_TRUE(animation.isRunning(start + 629ms)) << "a fresh 420 ms from the interruption";
  EXPECT_EQ(animation.valueAt(start + 630ms), (CardSlot{-1, 0, 0}));
  EXPECT_EQ(animation.target(), (CardSlot{-1, 0, 0}));
}

}  // namespace
}  // namespace dravolin
