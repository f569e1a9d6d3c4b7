/*
 * Checks how the selected monitor, the open tab and the quick settings card react to one another,
 * and how the card's dragged position is bounded. The first three controllers are read from one
 * provider container, so a change to one reaches the others: a new monitor closes the tab, an
 * opening tab hides the card, and closing it may bring the card back. The position controller is
 * built directly and keeps its own state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/home/home_tab_controller.h"
#include "features/home/quick_settings_position_controller.h"
#include "features/home/quick_settings_visible_controller.h"

namespace dravolin {
namespace {

class HomeStateTest : public ::testing::Test {
 protected:
  // Each accessor reads from the same container, so repeated calls in a test work on the same
  // state.
  HomeTabController& tabs() { return container.read(homeTabProvider); }
  QuickSettingsVisibleController& quick() { return container.read(quickSettingsVisibleProvider); }
  SelectedMonitorIdController& selectedId() { return container.read(selectedMonitorIdProvider); }

  ProviderContainer container;
};

TEST_F(HomeStateTest, TabToggleOpensClosesAndSwitchesWithoutPassingThroughNone) {
  std::vector<std::optional<HomeTab>> seen;
  // The subscription is held in a variable so that it lasts for the whole test, and seen is
  // declared before it because the callback writes to it.
  auto subscription = tabs().subscribe([&](const std::optional<HomeTab>& tab) { seen.push_back(tab); });
  EXPECT_EQ(tabs().state(), std::nullopt);

  tabs().toggle(HomeTab::picture);
  tabs().toggle(HomeTab::system);  // another tab: a direct switch
  tabs().toggle(HomeTab::system);  // the open tab: closes
  tabs().hide();                   // already closed: no change to report
  tabs().toggle(HomeTab::gaming);
  tabs().hide();

  // Six calls give five reports: the starting state is not reported, and neither is the hide() on
  // a closed tab. Going from picture to system gives one entry, with no nullopt between them.
  const std::vector<std::optional<HomeTab>> expected{HomeTab::picture, HomeTab::system, std::nullopt,
                                                      HomeTab::gaming, std::nullopt};
  EXPECT_EQ(seen, expected);
}

TEST_F(HomeStateTest, SelectingAnotherMonitorClosesTheOpenTab) {
  selectedId().set("A");
  tabs().toggle(HomeTab::gaming);
  selectedId().set("A");  // the same monitor again: no change
  EXPECT_EQ(tabs().state(), HomeTab::gaming);
  selectedId().set("B");
  EXPECT_EQ(tabs().state(), std::nullopt);
  selectedId().set("C");  // nothing open: stays closed
  EXPECT_EQ(tabs().state(), std::nullopt);
}

// Each step acts on the controllers; the card's visibility is checked after every step.
TEST_F(HomeStateTest, QuickSettingsGiveWayToTabsAndComeBackOnlyWhenTheTabHidThem) {
  enum class Step { openGaming, openPicture, closeTab, toggleCard, hideCard };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Runs parallel to steps and is indexed without a check, so both lists need the same length.
    std::vector<bool> visibleAfter;
  };
  // The restore depends on who hid the card last. In the fourth case the tab hides it, the toggle
  // shows it and takes over from the tab, and closing changes nothing. In the fifth the user then
  // hides it, so closing leaves it hidden.
  const Case cases[] = {
      {"a tab hides the card, closing brings it back",
       {Step::openGaming, Step::closeTab},
       {false, true}},
      {"switching tabs keeps it hidden and still restores it",
       {Step::openGaming, Step::openPicture, Step::closeTab},
       {false, false, true}},
      {"minimized by the user, it stays hidden after a tab",
       {Step::hideCard, Step::openGaming, Step::closeTab},
       {false, false, false}},
      {"toggled while a tab hid it, the user's choice wins",
       {Step::openGaming, Step::toggleCard, Step::closeTab},
       {false, true, true}},
      {"hidden by the user during a tab, closing does not restore",
       {Step::openGaming, Step::toggleCard, Step::hideCard, Step::closeTab},
       {false, true, false, false}},
      {"toggling twice shows it again, and tabs then restore it",
       {Step::toggleCard, Step::toggleCard, Step::openPicture, Step::closeTab},
       {false, true, false, true}},
  };
  for (const Case& c : cases) {
    // Visibility and the pending restore carry over between steps, so each case needs its own
    // container to start from a visible card.
    ProviderContainer fresh;
    auto& tab = fresh.read(homeTabProvider);
    auto& card = fresh.read(quickSettingsVisibleProvider);
    ASSERT_TRUE(card.state());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i]) {
        case Step::openGaming: tab.toggle(HomeTab::gaming); break;
        case Step::openPicture: tab.toggle(HomeTab::picture); break;
        case Step::closeTab: tab.hide(); break;
        case Step::toggleCard: card.toggle(); break;
        case Step::hideCard: card.hide(); break;
      }
      EXPECT_EQ(card.state(), c.visibleAfter[i]) << c.name << ", step " << i;
    }
  }
}

TEST_F(HomeStateTest, ChangingTheMonitorWhileATabIsOpenBringsTheCardBack) {
  ASSERT_TRUE(quick().state());
  tabs().toggle(HomeTab::picture);
  EXPECT_FALSE(quick().state());
  selectedId().set("other");
  EXPECT_EQ(tabs().state(), std::nullopt);
  EXPECT_TRUE(quick().state());
  // The pending restore is used up once the card is back. Left set, it could bring back a card the
  // user had hidden later.
  EXPECT_FALSE(quick().restoreAfterTab());
}

TEST(QuickSettingsPosition, ClampsTheCornerIntoTheScene) {
  struct Case {
    const char* name;
    std::optional<PointF> stored;
    PointF delta;
    // Limits for the card's corner, not for its far edges. The lower limit across is 0, while the
    // one down is minY.
    double maxX, maxY, minY;
    PointF expected;
  };
  const PointF defaults{100, 200};
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"from the default place", std::nullopt, {5, -7}, 800, 600, 0, {105, 193}},
      {"from the stored place", PointF{300, 300}, {10, 10}, 800, 600, 0, {310, 310}},
      {"left and top edges", PointF{20, 20}, {-50, -50}, 800, 600, 0, {0, 0}},
      {"right and bottom edges", PointF{790, 590}, {50, 50}, 800, 600, 0, {800, 600}},
      {"the top inset keeps it below the image mode bar", PointF{20, 100}, {0, -90}, 800, 600, 84, {20, 84}},
      // A window smaller than the card: the upper bounds fall below the lower ones.
      {"no room across: pinned to the left edge", PointF{10, 10}, {40, 0}, -30, 600, 0, {0, 10}},
      {"no room down: pinned under the inset", PointF{10, 100}, {0, 40}, 800, 50, 84, {10, 84}},
      {"a delta that is not a number moves nothing", PointF{40, 50}, {nan, nan}, 800, 600, 0, {40, 50}},
  };
  for (const Case& c : cases) {
    QuickSettingsPositionController position;
    // Puts the stored place in by passing it as the default with a zero delta. The very wide
    // limits keep this step from clamping it.
    if (c.stored) position.applyDelta(*c.stored, {0, 0}, 10000, 10000, -10000);
    // The lower limit wins when the two cross: 100 + 40 = 140 is above maxY 50, but the result is
    // minY 84. A NaN added to the position would stay in it through every later drag, so such a
    // delta must leave the stored place as it was.
    position.applyDelta(c.delta, defaults, c.maxX, c.maxY, c.minY);
    EXPECT_EQ(position.state(), c.expected) << c.name;
  }
}

TEST(QuickSettingsPosition, StartsAtNoneAndAccumulatesDeltas) {
  QuickSettingsPositionController position;
  EXPECT_EQ(position.state(), std::nullopt);
  position.applyDelta({10, 0}, {100, 100}, 800, 600, 0);
  // The first call stored 100 + 10 = 110, so this one gives 120. Starting again from the new
  // default would give 510.
  position.applyDelta({10, 0}, {500, 500}, 800, 600, 0);  // the default no longer matters
  EXPECT_EQ(position.state(), (PointF{120, 100}));
}

}  // namespace
}  // namespace dravolin
