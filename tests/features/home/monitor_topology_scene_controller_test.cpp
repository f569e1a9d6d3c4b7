/*
 * Drives the home scene's controller through a provider container in which the event loop and the
 * monitor service are replaced by fakes, so time passes and monitor lists arrive when a test says
 * so. The fixture creates the controller while the first list is still outstanding; a test then
 * delivers monitors, selects or turns the wheel, and reads the resulting state. Selection and open
 * tab live in providers of the same container, so tests change or observe them there as well as
 * through the controller.
 */
#include "features/home/monitor_topology_scene_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"
#include "home_test_support.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using home_testing::clonedPair;
using home_testing::monitorAt;

// The default simulated desk: K (primary) with X and D to its right, S lower left without
// DDC/CI, and a cloned pair below K.
std::vector<Monitor> desk() {
  Monitor k = monitorAt("K", 0, 0, 2560, 1440, "KRE27FWM");
  k.isPrimary = true;
  Monitor x = monitorAt("X", 2560, 0, 3440, 1440, "VX34HNT");
  // X starts at 2560 and is 3440 wide, so D at 6000 touches it and K, X, D form one unbroken row.
  Monitor d = monitorAt("D", 6000, 0, 3840, 2160, "DELL U2720Q");
  d.manufacturerId = "DEL";
  // S ends at x = 0, against K's left edge, but starts 360 lower, which is enough to put it in a
  // row of its own.
  Monitor s = monitorAt("S", -1920, 360, 1920, 1080, "C24F390");
  s.manufacturerId = "SAM";
  s.ddcCiSupported = false;
  std::vector<Monitor> monitors{k, x, d, s};
  for (const Monitor& member : clonedPair("P1", "P2", 0, 1440)) monitors.push_back(member);
  return monitors;
}

class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    // An aliasing pointer with an empty owner counts no references and deletes nothing, which the
    // loop needs because it is a plain member of this fixture. Both overrides must be in place
    // before the controller is created from the container.
    container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
    container.overrideWith(monitorServiceProvider, std::shared_ptr<MonitorService>(service));
    scene = MonitorTopologySceneController::create(container);
  }

  // Answers the latest service call, so one must already have been made, then drains the loop so
  // that the result reaches the controller.
  void deliver(std::vector<Monitor> monitors) {
    service->succeed(service->callCount() - 1, std::move(monitors));
    loop.runPending();
  }
  std::string selected() const {
    const auto& monitor = scene->state()->selected;
    return monitor ? monitor->id : "none";
  }
  bool wheel(WheelDelta delta) { return scene->handleWheel(delta); }
  // Cards are kept in painting order, so the last one is in front. Call this only once a list has
  // arrived: back() on an empty vector is undefined.
  std::string frontCard() const { return scene->state()->cards.back().monitor.id; }

  // Declared first because the service is built on it and the container points to it; members are
  // destroyed in reverse, so the loop outlives both.
  ManualEventLoop loop;
  std::shared_ptr<fakes::FakeMonitorService> service = std::make_shared<fakes::FakeMonitorService>(loop);
  ProviderContainer container;
  std::unique_ptr<MonitorTopologySceneController> scene;
};

TEST_F(SceneControllerTest, RebuildsOnceForEachListAndSelection) {
  EXPECT_TRUE(scene->state()->cards.empty()) << "nothing while loading";
  int rebuilds = 0;
  auto subscription = scene->subscribe([&](const MonitorTopologySceneController::Model&) { ++rebuilds; });
  deliver(desk());
  EXPECT_EQ(rebuilds, 1) << "the list and its derived selection arrive as one change";
  EXPECT_EQ(selected(), "K") << "the primary until the user picks";
  EXPECT_EQ(frontCard(), "K");
  EXPECT_EQ(scene->state()->offer.tabs.size(), 5u);

  scene->select("P2");
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(frontCard(), "P2") << "the rear card of the pair came to the front";
  // Slots are measured from the selected card, so that card is at column, row and depth 0
  // whichever one it is.
  EXPECT_EQ(scene->state()->cards.back().slot, (CardSlot{0, 0, 0}));

  scene->select("S");
  EXPECT_EQ(selected(), "S");
  EXPECT_TRUE(scene->state()->offer.tabs.empty()) << "no DDC/CI, no tabs";
  scene->select("D");
  EXPECT_FALSE(scene->state()->offer.fullControl) << "the default settings table has no tabs";
  EXPECT_EQ(scene->state()->quickSettingsTopInset, 0);

  (void)container.read(monitorsProvider).refresh();
  EXPECT_TRUE(scene->state()->cards.empty()) << "loading again";
}

// Every scroll event of at least half a pixel steps one stack, at most once per 180 ms,
// whatever the device: a spinning wheel walks the row, a touchpad's small deltas count too.
TEST_F(SceneControllerTest, EachWheelEventStepsOneStackAtMostEvery180Ms) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Monitor> row;
  // The letter gives the position: 'C' - 'A' = 2 puts C at 5120, edge to edge with B and D.
  for (const char* id : {"A", "B", "C", "D", "E"}) row.push_back(monitorAt(id, 2560.0 * (*id - 'A'), 0));
  row.front().isPrimary = true;
  deliver(row);
  ASSERT_EQ(loop.now(), TimePoint{}) << "virtual time starts at its zero";
  // After `pause`, `count` events of `delta`, `every` apart; `moves` of them change the
  // selection.
  struct Script {
    const char* name;
    std::chrono::milliseconds pause;
    WheelDelta delta;
    int count;
    std::chrono::milliseconds every;
    int moves;
    const char* selectedAfter;
  };
  // The scripts run on one scene, each starting from the selection the previous one left. The
  // spin's events fall at 0, 60, ... 600 ms: those at 0, 180 and 360 go from B to E, and the one
  // at 540 finds no further stack. The swipe's 24 events end at 368 ms: the first steps, the next
  // to do so is at 192 ms (176 is too early), and a third would need 372.
  const Script scripts[] = {
      {"a notch towards the user, never held back even at time zero", 0ms, {-120, 0}, 1, 0ms, 1, "B"},
      {"the rest of that flick, within 180 ms", 20ms, {-120, 0}, 4, 20ms, 0, "B"},
      {"a wheel spun for 600 ms: one stack per 180 ms to the row's end", 1s, {-120, 0}, 11, 60ms, 3, "E"},
      {"a notch away from the user", 1s, {120, 0}, 1, 0ms, 1, "D"},
      {"an eighth of a notch of a fine wheel", 1s, {15, 0}, 1, 0ms, 1, "C"},
      {"a touchpad's 0.4 pixels are no step", 1s, {0, 0.4}, 3, 200ms, 0, "C"},
      {"its half pixel is, and pixels win over the angle", 1s, {-120, 0.5}, 1, 0ms, 1, "B"},
      {"a swipe and its momentum over 370 ms", 1s, {-3, -6}, 24, 16ms, 2, "D"},
      {"unusable pixels fall back to the angle", 1s, {-120, nan}, 1, 0ms, 1, "E"},
      {"nothing usable", 1s, {nan, 0}, 3, 200ms, 0, "E"},
  };
  for (const Script& script : scripts) {
    loop.advance(script.pause);
    int moves = 0;
    for (int i = 0; i < script.count; ++i) {
      if (i > 0) loop.advance(script.every);
      if (wheel(script.delta)) ++moves;
    }
    EXPECT_EQ(moves, script.moves) << script.name;
    EXPECT_EQ(selected(), script.selectedAfter) << script.name;
  }
  EXPECT_EQ(container.read(selectedMonitorIdProvider).state(), "E") << "the wheel writes the selection";
}

// Showing a new selection can hold the loop up (every screen follows it); the notches of the
// same flick that waited meanwhile are still that flick, not a new gesture after a pause.
TEST_F(SceneControllerTest, AFlickHeldUpBehindItsOwnSwitchStillStepsOnce) {
  deliver(desk());
  // Time passes inside the selection change itself. The 400 ms exceed the 180 ms limit, so a limit
  // counted from the notch's arrival would have run out before the queued notches are handled.
  auto slowScreens = container.read(selectedMonitorIdProvider).subscribe([this](const auto&) { loop.advance(400ms); });
  EXPECT_TRUE(wheel({-120, 0}));
  for (int notch = 0; notch < 3; ++notch) EXPECT_FALSE(wheel({-120, 0})) << "queued notch " << notch;
  EXPECT_EQ(selected(), "X");
}

TEST_F(SceneControllerTest, TheWheelDoesNothingWhileATabIsOpenOrOffTheRow) {
  deliver(desk());
  auto& tabs = container.read(homeTabProvider);
  tabs.toggle(HomeTab::picture);
  EXPECT_FALSE(wheel({-120, 0}));
  EXPECT_EQ(selected(), "K");
  EXPECT_EQ(tabs.state(), HomeTab::picture);

  tabs.hide();
  scene->select("P1");
  // Moves well past the 180 ms limit, so the refusals below can only come from the row.
  loop.advance(1s);
  EXPECT_FALSE(wheel({-120, 0})) << "the pair is alone in its row";
  EXPECT_FALSE(wheel({120, 0}));
  EXPECT_EQ(selected(), "P1");

  scene->select("S");
  EXPECT_FALSE(wheel({-120, 0})) << "S sits in a row of its own";
}

TEST_F(SceneControllerTest, ASingleMonitorIgnoresTheWheel) {
  // The monitor is not marked primary, yet it is selected as the only one there is.
  deliver({monitorAt("only", 0, 0)});
  EXPECT_FALSE(wheel({-120, 0}));
  EXPECT_EQ(selected(), "only");
}

TEST_F(SceneControllerTest, TappingAnotherCardClosesTheTabAndFreesTheWheel) {
  deliver(desk());
  auto& tabs = container.read(homeTabProvider);
  scene->select("K");
  tabs.toggle(HomeTab::gaming);
  // X differs from the current selection, which is what closes the tab; the open tab would
  // otherwise block the wheel below.
  scene->select("X");  // a tap on another card
  EXPECT_EQ(tabs.state(), std::nullopt);
  EXPECT_TRUE(wheel({-120, 0}));
  EXPECT_EQ(selected(), "D");
}

}  // namespace
}  // namespace dravolin
