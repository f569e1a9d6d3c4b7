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
#include "platform/linux/hotkeys/portal_global_shortcuts.h"
#include "platform/monitor_backend.h"
#include "platform/sim/default_simulated_fleet.h"
#include "private_bus.h"
#include "hotkeys_session.h"
#include "loop_waits.h"
#include "stand_in_portal.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// These texts serve three purposes and must stay equal: the shortcut in the settings given to
// start(), the text statusOf() looks for, and the id under which the portal knows the shortcut.
constexpr const char* kUp = "Ctrl+Alt+Up";
constexpr const char* kDown = "Ctrl+Alt+Down";

// The whole path of a hotkey on a Wayland desktop, without Qt: a private bus with a stand-in
// portal on it, our session and its bound shortcuts, the hotkeys controller and runner, the
// timing gate and the simulated fleet behind it.
class PortalHotkeysTest : public ::testing::Test {
 protected:
  // The session is not started here, so that a test can first tell the portal what to refuse or
  // cancel.
  void SetUp() override {
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    ASSERT_TRUE(portal.ok());
  }
  void TearDown() override {
    // The runner goes while the loop, the container and the folder still exist. The folder's name
    // stays empty if a test ended before start().
    runner.reset();
    if (!folder.empty()) fs::remove_all(folder);
  }

  // Starts the application's side; with `waitActive`, until the first shortcut is bound.
  void start(bool waitActive = true) {
    // The random suffix keeps test processes that run at the same time out of each other's
    // settings.
    folder = fs::temp_directory_path() / ("dravolin-portal-hotkeys-" + std::to_string(std::random_device{}()));
    runner = testing::startHotkeysSession(
        container, loop, folder,
        nlohmann::ordered_json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"selected","step":3},)"
                                      R"("brightnessDown":{"shortcut":"Ctrl+Alt+Down","target":"selected","step":3}})"),
        fleet, DisplayServer::wayland, {.x11Display = "", .sessionBus = bus.address()});
    // Monitor data is awaited along with the shortcut, because tests dereference the selected
    // monitor right afterwards.
    if (waitActive) {
      ASSERT_TRUE(waitFor([&] {
        return container.read(monitorsProvider).state().hasData() && statusOf(kUp) == HotkeyStatus::active;
      })) << "the shortcut was bound";
    }
  }

  HotkeysController& hotkeys() { return container.read(hotkeysProvider); }
  HotkeyStatus statusOf(const std::string& shortcut) {
    for (const auto& row : hotkeys().state().rows) {
      if (row.binding.shortcut && row.binding.shortcut->text() == shortcut) return row.status;
    }
    // A shortcut that no row carries counts as unset, so a wait for active also covers the time
    // before a new shortcut shows up in the rows.
    return HotkeyStatus::unset;
  }
  bool waitFor(const std::function<bool()>& done, Duration timeout = 10s) {
    return testing::waitFor(loop, done, timeout);
  }
  void runFor(Duration duration) { testing::runFor(loop, duration); }
  // The release follows at once, so a tap stays a single step and leaves no key held to repeat.
  void tap(const std::string& id) {
    portal.activate(portal.lastSession(), id);
    portal.deactivate(portal.lastSession(), id);
  }
  SimulatedMonitor& primary() {
    for (std::size_t i = 0; i < fleet->members().size(); ++i) {
      if (fleet->monitor(i).config().model == "KRE27FWM") return fleet->monitor(i);
    }
    throw std::logic_error("no KRE27FWM");
  }
  // Zero also stands for a monitor that has no such value.
  std::uint32_t brightness() { return primary().peek(kBrightnessCode).value_or(0); }
  // The first press only reads the value; once it is in, presses move it.
  std::uint32_t readByAFirstPress() {
    // The wait is on the cache because this press leaves the brightness as it was, so the monitor
    // itself has no change to show. A failed wait is an EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    tap(kUp);
    const auto primaryId = container.read(selectedMonitorProvider).state()->id;
    EXPECT_TRUE(waitFor([&] {
      const auto entry = container.read(vcpCacheProvider).read(primaryId, kBrightnessCode);
      return entry && entry->value;
    }));
    return brightness();
  }

  // The order of these members matters: the portal connects to the bus's address while being
  // built, and destruction runs backwards, so the loop outlives the container and the bus outlives
  // the portal.
  testing::PrivateBus bus;
  testing::StandInPortal portal{bus.address()};
  fs::path folder;
  BlockingEventLoop loop;
  std::shared_ptr<SimulatedFleet> fleet = std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig());
  ProviderContainer container;
  std::unique_ptr<HotkeyRunner> runner;
};

TEST_F(PortalHotkeysTest, ThePortalIsAskedForEachCombinationAsItsPreferredTrigger) {
  start();
  const auto binds = portal.binds();
  // One call carrying both shortcuts, not one call for each.
  ASSERT_EQ(binds.size(), 1U);
  EXPECT_EQ(binds[0].shortcuts, (std::vector<std::pair<std::string, std::string>>{
                                    {kUp, "CTRL+ALT+Up"}, {kDown, "CTRL+ALT+Down"}}));
  EXPECT_EQ(hotkeys().state().availability, GlobalShortcutsAvailability::available);
  EXPECT_EQ(statusOf(kDown), HotkeyStatus::active);
}

TEST_F(PortalHotkeysTest, AnActivatedSignalReachesTheMonitorAsOneWrite) {
  start();
  const auto start = readByAFirstPress();
  // Leaves room above for the step of 3, so that an upper limit cannot hide it.
  ASSERT_LE(start, 70U);
  const auto writesBefore = primary().setCallCount();
  tap(kUp);
  ASSERT_TRUE(waitFor([&] { return brightness() == start + 3; })) << brightness();
  // Time for a surplus write to arrive before the count is taken.
  runFor(400ms);
  EXPECT_EQ(primary().setCallCount() - writesBefore, 1U);
}

// The portal sends one Activated for a held key: the service repeats it until Deactivated. As
// with a keyboard's own repeat, the wait before the first repeat is longer than a slider's
// pause, so the monitor hears the first step and then only the value the key ends at.
TEST_F(PortalHotkeysTest, AHeldShortcutRepeatsUntilReleased) {
  start();
  (void)readByAFirstPress();
  // Lets the first press settle, so that its effects do not fall into the counts below.
  runFor(300ms);
  const auto before = brightness();
  // The largest fall accepted below is 3 * 12 = 36, so a start of 40 keeps the value from reaching
  // zero.
  ASSERT_GE(before, 40U) << "room for the steps down";
  const auto writesBefore = primary().setCallCount();
  portal.activate(portal.lastSession(), kDown);
  runFor(PortalGlobalShortcuts::kRepeatDelay + 5 * PortalGlobalShortcuts::kRepeatInterval + 10ms);
  portal.deactivate(portal.lastSession(), kDown);
  runFor(400ms);
  const auto released = brightness();
  // The number of repeats depends on timers, hence a range: 4 to 12 steps of 3. From 50, the value
  // may end anywhere from 14 to 38.
  EXPECT_LE(released, before - 3 * 4) << "the press and at least three repeats";
  EXPECT_GE(released, before - 3 * 12) << "no repeats after the release";
  EXPECT_EQ(primary().setCallCount() - writesBefore, 2U);
  // A repeat still running after the release would move the value during this time.
  runFor(300ms);
  EXPECT_EQ(brightness(), released);
}

TEST_F(PortalHotkeysTest, APortalThatRepeatsAHeldKeyItselfIsNotRepeatedOverIt) {
  start();
  (void)readByAFirstPress();
  runFor(300ms);
  const auto before = brightness();
  portal.activate(portal.lastSession(), kDown);
  runFor(100ms);
  // A second Activated with no Deactivated in between is how a portal that repeats by itself
  // shows.
  portal.activate(portal.lastSession(), kDown);
  // Longer than the delay before a first repeat of our own, so one running on top would add steps.
  runFor(PortalGlobalShortcuts::kRepeatDelay + 5 * PortalGlobalShortcuts::kRepeatInterval);
  portal.deactivate(portal.lastSession(), kDown);
  ASSERT_TRUE(waitFor([&] { return brightness() != before; }));
  runFor(300ms);
  // Two steps of 3: from 50 the value must end at 44.
  EXPECT_EQ(brightness(), before - 2 * 3) << "the portal's two presses only";
}

// One way for the portal to answer a bind, with the status each of the two shortcuts must then
// show.
struct Refusal {
  const char* name;
  std::set<std::string> leftOut;
  bool cancelled;
  HotkeyStatus up;
  HotkeyStatus down;
};

// Found by GoogleTest through the argument's type, so failures show the name in place of the raw
// bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class PortalRefusalTest : public PortalHotkeysTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PortalRefusalTest, WhatTheDesktopDoesNotGrantIsReportedRefused) {
  // Both settings must be in place before start(), because the portal reads them while it answers
  // the bind.
  portal.refuse(GetParam().leftOut);
  portal.cancelBinds(GetParam().cancelled);
  // Waiting for the first shortcut to become active would time out in the cancelled case.
  start(false);
  ASSERT_TRUE(waitFor([&] {
    return statusOf(kUp) != HotkeyStatus::waiting && statusOf(kDown) != HotkeyStatus::waiting;
  }));
  EXPECT_EQ(statusOf(kUp), GetParam().up);
  EXPECT_EQ(statusOf(kDown), GetParam().down);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalRefusalTest,
    ::testing::Values(Refusal{"OneLeftOut", {kDown}, false, HotkeyStatus::active, HotkeyStatus::refused},
                      Refusal{"UserCancelled", {}, true, HotkeyStatus::refused, HotkeyStatus::refused}),
    [](const ::testing::TestParamInfo<Refusal>& trial) { return std::string(trial.param.name); });

// The portal binds a session once: a changed set closes it and binds a new one, and presses
// from the old session no longer count.
TEST_F(PortalHotkeysTest, ARecordedShortcutRebindsInANewSessionAndTheOldOneIsDeaf) {
  start();
  const auto oldSession = portal.lastSession();
  // Replaces the up shortcut alone; the down one keeps its combination and is bound again with the
  // new set.
  hotkeys().startRecording("brightnessUp");
  hotkeys().record(*parseShortcut("Ctrl+Alt+PageUp"));
  ASSERT_TRUE(waitFor([&] { return statusOf("Ctrl+Alt+PageUp") == HotkeyStatus::active; }));
  ASSERT_EQ(portal.binds().size(), 2U);
  EXPECT_NE(portal.lastSession(), oldSession);
  EXPECT_EQ(portal.binds()[1].shortcuts.front(), (std::pair<std::string, std::string>{"Ctrl+Alt+PageUp", "CTRL+ALT+Page_Up"}));
  EXPECT_EQ(portal.closedSessions(), std::vector<std::string>{oldSession});

  const auto newSession = portal.lastSession();
  const auto primaryId = container.read(selectedMonitorProvider).state()->id;
  // Needed for the check below to mean anything: with no value read yet, a press from the old
  // session would leave the brightness alone even if it were accepted.
  portal.activate(newSession, "Ctrl+Alt+PageUp");  // the first press reads the value
  portal.deactivate(newSession, "Ctrl+Alt+PageUp");
  ASSERT_TRUE(waitFor([&] {
    const auto entry = container.read(vcpCacheProvider).read(primaryId, kBrightnessCode);
    return entry && entry->value;
  }));
  const auto start = brightness();
  const auto writesBefore = primary().setCallCount();
  // Tries the new id as well as the one the old session had, so that it is the session that
  // decides and not the id.
  for (const auto* id : {"Ctrl+Alt+PageUp", kUp}) {
    portal.activate(oldSession, id);
    portal.deactivate(oldSession, id);
  }
  runFor(500ms);
  EXPECT_EQ(brightness(), start);
  EXPECT_EQ(primary().setCallCount(), writesBefore);
}

}  // namespace

// Without the portal's interface on the bus, or without a bus, the page says why.
TEST(PortalGlobalShortcuts, WithoutThePortalTheServiceIsUnavailable) {
  testing::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  // The first address is a running bus on which no portal was started, the second a socket path
  // that leads to no bus.
  for (const auto& address : {bus.address(), std::string("unix:path=/nonexistent/bus")}) {
    SCOPED_TRACE(address);
    BlockingEventLoop loop;
    PortalGlobalShortcuts shortcuts(loop, address);
    bool changed = false;
    // The listener is set before bind() so that the change cannot be reported before someone
    // listens.
    shortcuts.setListener({.outcomes = {}, .pressed = {}, .released = {}, .availabilityChanged = [&] { changed = true; }});
    shortcuts.bind({*parseShortcut(kUp)});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!changed && std::chrono::steady_clock::now() < deadline) {
      bool woke = false;
      // Wakes the loop every 5 ms so that the deadline is looked at even if no change is reported.
      auto tick = loop.startTimer(5ms, [&] { woke = true; });
      loop.runUntil([&] { return woke || changed; });
    }
    EXPECT_EQ(shortcuts.availability(), GlobalShortcutsAvailability::waylandWithoutPortal);
  }
}

}  // namespace dravolin
