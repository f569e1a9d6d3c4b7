#include "platform/windows/windows_global_shortcuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "core/loop/blocking_event_loop.h"
#include "fake_win32.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using testing_windows::FakeWin32;
using Hotkey = FakeWin32::Hotkey;

constexpr std::uint32_t kCtrlAlt = kModControl | kModAlt;
constexpr std::uint32_t kUp = 0x26;

// The service and its worker against the fake Windows: registrations, their outcomes, the
// WM_HOTKEY Windows would post and the end.
class WindowsGlobalShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32->foreignHotkeys.insert({kModControl | kModAlt | kModShift, 0x78});  // Ctrl+Alt+Shift+F9
    shortcuts = std::make_unique<WindowsGlobalShortcuts>(loop, win32);
    shortcuts->setListener({.outcomes =
                                [this](const auto& reported) {
                                  outcomes = reported;
                                  ++answers;
                                },
                            .pressed = [this](const Shortcut& shortcut) { presses.push_back(shortcut.text()); },
                            .released = {},
                            .availabilityChanged = {}});
  }

  // Runs the loop until `done` holds; false after 5 s.
  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      bool woke = false;
      auto tick = loop.startTimer(2ms, [&] { woke = true; });
      loop.runUntil([&] { return woke || done(); });
    }
    return done();
  }
  void bind(std::initializer_list<const char*> texts) {
    std::vector<Shortcut> set;
    for (const auto* text : texts) set.push_back(*parseShortcut(text));
    const auto before = answers;
    shortcuts->bind(set);
    ASSERT_TRUE(waitFor([&] { return answers > before; })) << "the worker answered";
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> registeredCombinations() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> combinations;
    for (const auto& hotkey : win32->hotkeys()) combinations.emplace_back(hotkey.modifiers, hotkey.virtualKey);
    return combinations;
  }
  GrabOutcome outcomeOf(const char* text) { return outcomes.at(*parseShortcut(text)); }

  BlockingEventLoop loop;
  std::shared_ptr<FakeWin32> win32 = std::make_shared<FakeWin32>();
  std::unique_ptr<WindowsGlobalShortcuts> shortcuts;
  std::map<Shortcut, GrabOutcome> outcomes;
  int answers = 0;
  std::vector<std::string> presses;
};

TEST_F(WindowsGlobalShortcutsTest, EachCombinationIsRegisteredForTheWorkersQueueOrSaysWhyNot) {
  EXPECT_EQ(shortcuts->availability(), GlobalShortcutsAvailability::available);
  // Bound at once: the worker may not have its queue yet.
  bind({"Ctrl+Alt+Up", "Ctrl+Alt+Shift+F9", "BrightnessUp", "Meta+B", "Shift+Ctrl+PageDown", "Alt+F24"});
  EXPECT_EQ(outcomeOf("Ctrl+Alt+Up"), GrabOutcome::active);
  EXPECT_EQ(outcomeOf("Ctrl+Alt+Shift+F9"), GrabOutcome::takenElsewhere);
  EXPECT_EQ(outcomeOf("BrightnessUp"), GrabOutcome::notOnThisKeyboard) << "Windows gives it no virtual key";
  EXPECT_EQ(outcomeOf("Meta+B"), GrabOutcome::active);
  // Without MOD_NOREPEAT: a held key repeats.
  EXPECT_EQ(registeredCombinations(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                          {kCtrlAlt, kUp}, {kModWin, 'B'}, {kModControl | kModShift, 0x22},
                                          {kModAlt, 0x87}}));
  EXPECT_THAT(win32->misuse(), ::testing::IsEmpty());
}

TEST_F(WindowsGlobalShortcutsTest, WmHotkeyReachesTheListenerOncePerPressAndRepeat) {
  bind({"Ctrl+Alt+Up", "Meta+B"});
  ASSERT_TRUE(win32->pressHotkey(kCtrlAlt, kUp));
  ASSERT_TRUE(win32->pressHotkey(kCtrlAlt, kUp));  // the key's repeat
  ASSERT_TRUE(win32->pressHotkey(kModWin, 'B'));
  EXPECT_FALSE(win32->pressHotkey(kModControl, kUp)) << "not registered";
  ASSERT_TRUE(waitFor([&] { return presses.size() >= 3; }));
  EXPECT_EQ(presses, (std::vector<std::string>{"Ctrl+Alt+Up", "Ctrl+Alt+Up", "Meta+B"}));
}

TEST_F(WindowsGlobalShortcutsTest, ANewSetReplacesTheOldAndAPressQueuedForTheOldOneIsDropped) {
  bind({"Ctrl+Alt+Up"});
  const auto old = win32->hotkeys().at(0);
  bind({"Ctrl+Alt+Down", "Ctrl+Alt+Up"});
  EXPECT_EQ(registeredCombinations(),
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{kCtrlAlt, 0x28}, {kCtrlAlt, kUp}}));
  EXPECT_NE(win32->hotkeys().at(1).id, old.id) << "fresh ids for every set";
  // A WM_HOTKEY of the old registration still in the queue.
  ASSERT_TRUE(win32->postThreadMessage(old.thread, kWmHotkey, static_cast<std::uintptr_t>(old.id), 0));
  ASSERT_TRUE(win32->pressHotkey(kCtrlAlt, 0x28));
  ASSERT_TRUE(waitFor([&] { return !presses.empty(); }));
  EXPECT_EQ(presses, std::vector<std::string>{"Ctrl+Alt+Down"});

  bind({});
  EXPECT_THAT(win32->hotkeys(), ::testing::IsEmpty());
}

TEST_F(WindowsGlobalShortcutsTest, TheEndUnregistersEverythingAndStopsTheWorker) {
  bind({"Ctrl+Alt+Up", "Meta+B"});
  ASSERT_TRUE(waitFor([&] { return win32->threadsWaitingForMessages() == 1; }));
  shortcuts.reset();  // joins the worker: it returned from GetMessageW
  EXPECT_THAT(win32->hotkeys(), ::testing::IsEmpty());
  EXPECT_EQ(win32->threadsWaitingForMessages(), 0U);
  EXPECT_THAT(win32->misuse(), ::testing::IsEmpty());
}

TEST(WindowsGlobalShortcuts, EndedAtOnceItHoldsNothing) {
  BlockingEventLoop loop;
  const auto win32 = std::make_shared<FakeWin32>();
  for (int round = 0; round < 20; ++round) {
    WindowsGlobalShortcuts shortcuts(loop, win32);
    shortcuts.bind({*parseShortcut("Ctrl+Alt+Up")});
  }
  EXPECT_THAT(win32->hotkeys(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace dravolin
