/*
 * Drives hotkeys end to end on a private X server: injected key presses must reach our grabs and
 * come out as brightness changes on simulated monitors. The fixture starts the session and returns
 * once the first shortcut is active, so tests can press keys at once. The keyboard is a separate X
 * client, and what it sends is acted on when the test's loop runs. As a first press only reads the
 * current value, tests make one and wait for the reading before they measure. The last test leaves
 * the fixture aside and checks the grabs by themselves against a competing client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/hotkeys/hotkey_runner.h"
#include "features/hotkeys/hotkeys_controller.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "platform/global_shortcuts_backend.h"
#include "platform/linux/hotkeys/x11_global_shortcuts.h"
#include "platform/monitor_backend.h"
#include "platform/sim/default_simulated_fleet.h"
#include "synthetic_keyboard.h"
#include "hotkeys_session.h"
#include "loop_waits.h"
#include "xvfb_display.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The whole path of a hotkey on X11, without Qt: a private Xvfb, key presses sent through
// XTEST, our grabs on its root window, the hotkeys controller and runner, the timing gate and
// the simulated fleet behind it.
class X11HotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(xvfb.name().empty()) << "Xvfb did not start";
    folder = fs::temp_directory_path() / ("dravolin-x11-hotkeys-" + std::to_string(std::random_device{}()));
    runner = testing::startHotkeysSession(
        container, loop, folder,
        nlohmann::ordered_json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"selected","step":3},)"
                                      R"("brightnessDown":{"shortcut":"Ctrl+Alt+Down","target":"all","step":10}})"),
        fleet, DisplayServer::x11, {.x11Display = xvfb.name(), .sessionBus = ""});
    auto& hotkeys = container.read(hotkeysProvider);
    // The monitors must be loaded as well, since tests take the selected monitor's id without
    // checking for one.
    ASSERT_TRUE(waitFor([&] {
      return container.read(monitorsProvider).state().hasData() && hotkeys.state().rows[0].status == HotkeyStatus::active;
    })) << "the shortcut was grabbed";
  }
  void TearDown() override {
    // Ends the runner before its settings folder is removed and while the loop and the X server
    // still exist.
    runner.reset();
    fs::remove_all(folder);
  }

  bool waitFor(const std::function<bool()>& done, Duration timeout = 10s) {
    return testing::waitFor(loop, done, timeout);
  }
  void runFor(Duration duration) { testing::runFor(loop, duration); }
  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < fleet->members().size(); ++i) {
      if (fleet->monitor(i).config().model == model) return fleet->monitor(i);
    }
    throw std::invalid_argument(model);
  }
  std::uint32_t brightnessOf(const std::string& model) { return member(model).peek(kBrightnessCode).value_or(0); }

  // Declared first so that it is destroyed last: the display must outlive the session connected to
  // it.
  testing::XvfbDisplay xvfb;
  fs::path folder;
  BlockingEventLoop loop;
  std::shared_ptr<SimulatedFleet> fleet = std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig());
  ProviderContainer container;
  std::unique_ptr<HotkeyRunner> runner;
};

TEST_F(X11HotkeysTest, APressReachesTheMonitorAndAHeldKeyCostsOneWrite) {
  testing::SyntheticKeyboard keyboard(xvfb.name());
  ASSERT_TRUE(keyboard.connected());
  auto& cache = container.read(vcpCacheProvider);
  const auto primaryId = container.read(selectedMonitorProvider).state()->id;

  keyboard.tap({testing::kControlL, testing::kAltL}, testing::kUp);  // the first press reads the value
  ASSERT_TRUE(waitFor([&] {
    const auto entry = cache.read(primaryId, kBrightnessCode);
    return entry && entry->value;
  }));
  // Taken once the reading is in, so the presses that follow each count as a step of 3.
  const auto start = brightnessOf("KRE27FWM");
  // One single press and eight repeats make 9 * 3 = 27, so a start of 70 ends at 97, still below
  // 100.
  ASSERT_LE(start, 70U) << "room for nine steps of 3";
  const auto writesBefore = member("KRE27FWM").setCallCount();
  keyboard.tap({testing::kControlL, testing::kAltL}, testing::kUp);
  ASSERT_TRUE(waitFor([&] { return brightnessOf("KRE27FWM") == start + 3; })) << brightnessOf("KRE27FWM");
  EXPECT_EQ(member("KRE27FWM").setCallCount() - writesBefore, 1U);

  // Held: X11 repeats the press every 30 ms or so; the monitor hears the last value only.
  runFor(300ms);
  const auto writesBeforeHold = member("KRE27FWM").setCallCount();
  // The hold is imitated by eight complete taps, each with its own release. Their spacing is short
  // enough for the steps to be merged into one write.
  for (int repeat = 0; repeat < 8; ++repeat) {
    keyboard.tap({testing::kControlL, testing::kAltL}, testing::kUp);
    runFor(30ms);
  }
  // The single step of 3 plus eight more: from 50 the value ends at 77.
  ASSERT_TRUE(waitFor([&] { return brightnessOf("KRE27FWM") == start + 27; })) << brightnessOf("KRE27FWM");
  // Gives a late second write the chance to show before the count.
  runFor(400ms);
  EXPECT_EQ(member("KRE27FWM").setCallCount() - writesBeforeHold, 1U);
  EXPECT_EQ(brightnessOf("VX27HN"), brightnessOf("VXE27HNB")) << "only the selected monitor moved";
}

TEST_F(X11HotkeysTest, BrightnessDownOnAllMonitorsLeavesTheLockedOneAlone) {
  testing::SyntheticKeyboard keyboard(xvfb.name());
  const auto hdrBefore = brightnessOf("VX34HNT");
  keyboard.tap({testing::kControlL, testing::kAltL}, testing::kDown);  // reads every monitor
  // The shared level has a value only after the monitors have been read, so it tells when the
  // second press will move them.
  ASSERT_TRUE(waitFor([&] { return container.read(linkedBrightnessProvider).state().level.has_value(); }));
  // Copied before the second press, which changes the level.
  const auto level = *container.read(linkedBrightnessProvider).state().level;
  keyboard.tap({testing::kControlL, testing::kAltL}, testing::kDown);
  // A step of 10 that stops at zero: level 50 gives 40, level 6 gives 0.
  const auto expected = static_cast<std::uint32_t>(std::max(0, level - 10));
  // All three must land on the same number, because the step is applied to the shared level and
  // not to each monitor's own value.
  ASSERT_TRUE(waitFor([&] {
    return brightnessOf("KRE27FWM") == expected && brightnessOf("DELL U2720Q") == expected &&
           brightnessOf("VX27HN") == expected;
  })) << brightnessOf("KRE27FWM") << " " << brightnessOf("DELL U2720Q");
  EXPECT_EQ(brightnessOf("VX34HNT"), hdrBefore) << "HDR locks its brightness";
}

}  // namespace
}  // namespace dravolin

namespace dravolin {
namespace {

// Another client holding a combination: the grab is reported taken, and the others still work.
TEST(X11GlobalShortcuts, ACombinationAnotherClientHoldsIsReportedTaken) {
  testing::XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.name().empty());
  // A second connection is a different client to the server, and a key combination on a window can
  // be grabbed by one client at a time.
  xcb_connection_t* other = xcb_connect(xvfb.name().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  const auto root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
  xcb_keycode_t* up = xcb_key_symbols_get_keycode(symbols, testing::kUp);
  ASSERT_NE(up, nullptr);
  const std::uint16_t ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
  // A null result means no error. The check waits for the server's answer, so this grab is in
  // place before ours is attempted.
  EXPECT_EQ(xcb_request_check(other, xcb_grab_key_checked(other, 1, root, ctrlAlt, *up, XCB_GRAB_MODE_ASYNC,
                                                          XCB_GRAB_MODE_ASYNC)),
            nullptr);

  // The loop and the map are declared outside the inner scope because the shortcuts use the one
  // and their listener writes to the other.
  BlockingEventLoop loop;
  std::map<Shortcut, GrabOutcome> outcomes;
  {
    X11GlobalShortcuts shortcuts(loop, xvfb.name());
    ASSERT_EQ(shortcuts.availability(), GlobalShortcutsAvailability::available);
    shortcuts.setListener({.outcomes = [&](const auto& reported) { outcomes = reported; }, .pressed = {}, .released = {}, .availabilityChanged = {}});
    shortcuts.bind({*parseShortcut("Ctrl+Alt+Up"), *parseShortcut("Ctrl+Alt+Down")});
    // Ends at the first report, which must therefore cover both combinations.
    loop.runUntil([&] { return !outcomes.empty(); });
  }
  EXPECT_EQ(outcomes[*parseShortcut("Ctrl+Alt+Up")], GrabOutcome::takenElsewhere);
  EXPECT_EQ(outcomes[*parseShortcut("Ctrl+Alt+Down")], GrabOutcome::active);
  // The keycode list was allocated by the library and is the caller's to free.
  std::free(up);
  xcb_key_symbols_free(symbols);
  xcb_disconnect(other);

  // With no server at this display, the service must still be constructed and say why it is
  // unavailable.
  X11GlobalShortcuts nowhere(loop, ":9999");
  EXPECT_EQ(nowhere.availability(), GlobalShortcutsAvailability::noDisplayServer);
}

}  // namespace
}  // namespace dravolin
