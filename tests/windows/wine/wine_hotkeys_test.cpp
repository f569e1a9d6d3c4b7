// Global shortcuts on wine: RegisterHotKey on the service's worker thread, real key presses
// synthesised with SendInput (wine's server matches them against the registered hotkeys and
// posts WM_HOTKEY, as Windows does), a combination this thread holds reported taken, and the
// whole path from a press to a write on the simulated fleet.

#include <windows.h>

#include <gtest/gtest.h>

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
#include "platform/monitor_backend.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_global_shortcuts.h"
#include "wine_window_support.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_windows::runLoopFor;
using testing_windows::runLoopUntil;

INPUT keyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Ctrl+Alt+`key` pressed and released on the keyboard.
void pressCtrlAlt(WORD key) {
  INPUT inputs[] = {keyInput(VK_CONTROL, false), keyInput(VK_MENU, false), keyInput(key, false),
                    keyInput(key, true),         keyInput(VK_MENU, true),  keyInput(VK_CONTROL, true)};
  ASSERT_EQ(SendInput(6, inputs, sizeof(INPUT)), 6U);
}

TEST(WineHotkeys, AKeyPressReachesTheListenerAndAHeldCombinationIsTaken) {
  ASSERT_NE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F10), 0) << "this thread holds Ctrl+Alt+F10";
  BlockingEventLoop loop;
  std::map<Shortcut, GrabOutcome> outcomes;
  std::vector<std::string> presses;
  {
    WindowsGlobalShortcuts shortcuts(loop, std::make_shared<Win32>());
    shortcuts.setListener({.outcomes = [&](const auto& reported) { outcomes = reported; },
                           .pressed = [&](const Shortcut& shortcut) { presses.push_back(shortcut.text()); },
                           .released = {},
                           .availabilityChanged = {}});
    shortcuts.bind({*parseShortcut("Ctrl+Alt+F9"), *parseShortcut("Ctrl+Alt+F10")});
    ASSERT_TRUE(runLoopUntil(loop, [&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[*parseShortcut("Ctrl+Alt+F9")], GrabOutcome::active);
    EXPECT_EQ(outcomes[*parseShortcut("Ctrl+Alt+F10")], GrabOutcome::takenElsewhere);

    pressCtrlAlt(VK_F9);
    pressCtrlAlt(VK_F10);  // this thread's: it never reaches the service
    ASSERT_TRUE(runLoopUntil(loop, [&] { return !presses.empty(); })) << "no WM_HOTKEY reached the worker";
    runLoopFor(loop, 200ms);
    EXPECT_EQ(presses, std::vector<std::string>{"Ctrl+Alt+F9"});
  }
  UnregisterHotKey(nullptr, 1);
  // The service let go of its registration when it ended: another may have it now.
  ASSERT_NE(RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, VK_F9), 0);
  UnregisterHotKey(nullptr, 2);
}

// The application's path without its window: the platform's choice of shortcuts, the hotkeys
// controller and runner, the timing gate and the simulated fleet.
TEST(WineHotkeys, APressedShortcutWritesToTheSimulatedMonitor) {
  const auto folder = fs::temp_directory_path() / ("dravolin-wine-hotkeys-" + std::to_string(std::random_device{}()));
  BlockingEventLoop loop;
  auto fleet = std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig());
  {
    ProviderContainer container;
    auto repository = std::make_shared<SettingsRepository>(loop, [&] { return folder; });
    AppSettings settings;
    settings.hotkeys =
        nlohmann::ordered_json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+F8","target":"selected","step":4}})");
    (void)repository->save(settings);
    container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
    container.overrideWith(settingsRepositoryProvider, repository);
    container.overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(settings));
    useMonitorBackend(container, {.simulatedFleet = fleet, .desktopScreens = {}, .watchDeviceEvents = false});
    useGlobalShortcutsBackend(container, DisplayServer::none);
    auto runner = makeHotkeyRunner(container, {});
    auto& hotkeys = container.read(hotkeysProvider);
    hotkeys.setRun([&](const HotkeyBinding& binding) { runner->run(binding); });
    ASSERT_TRUE(runLoopUntil(loop, [&] {
      return container.read(monitorsProvider).state().hasData() && hotkeys.state().rows[0].status == HotkeyStatus::active;
    }, 10s));

    SimulatedMonitor* primary = nullptr;
    for (std::size_t i = 0; i < fleet->members().size(); ++i) {
      if (fleet->monitor(i).config().model == "KRE27FWM") primary = &fleet->monitor(i);
    }
    ASSERT_NE(primary, nullptr);
    const auto primaryId = container.read(selectedMonitorProvider).state()->id;
    pressCtrlAlt(VK_F8);  // the first press reads the value
    ASSERT_TRUE(runLoopUntil(loop, [&] {
      const auto entry = container.read(vcpCacheProvider).read(primaryId, kBrightnessCode);
      return entry && entry->value;
    }, 10s));
    const auto start = primary->peek(kBrightnessCode).value_or(0);
    ASSERT_LE(start, 90U);
    const auto writesBefore = primary->setCallCount();
    pressCtrlAlt(VK_F8);
    EXPECT_TRUE(runLoopUntil(loop, [&] { return primary->peek(kBrightnessCode) == start + 4; }, 10s))
        << primary->peek(kBrightnessCode).value_or(0);
    runLoopFor(loop, 400ms);
    EXPECT_EQ(primary->setCallCount() - writesBefore, 1U);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace dravolin
