// A hotkey as a user meets it, end to end: a private Xvfb, key presses sent through XTEST,
// our grabs on its root window, the hotkeys controller and runner, the timing gate and the
// simulated fleet (40 ms per read, 50 ms per write). Prints "name value" lines:
//   press_to_write_ms_median, press_to_write_ms_max  from sending a single press (Ctrl+Alt+Up
//       on the selected monitor, step 1) to the write reaching the simulated monitor, over
//       `taps` presses 600 ms apart; the 180 ms pause of the debounced writes is part of it
//   held_key_presses, held_key_writes  a key held for about 1.2 s, repeating every 30 ms as X11
//       repeats a held key, and the writes the monitor got for it
//
// Usage: dravolin_hotkey_probe [TAPS]   (default 10)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/hotkeys/hotkey_runner.h"
#include "features/hotkeys/hotkeys_controller.h"
#include "features/monitors/specs/vcp_codes.h"
#include "platform/global_shortcuts_backend.h"
#include "platform/monitor_backend.h"
#include "platform/sim/default_simulated_fleet.h"
#include "synthetic_keyboard.h"
#include "xvfb_display.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool waitFor(BlockingEventLoop& loop, const std::function<bool()>& done, Duration timeout = 10s) {
  const auto deadline = loop.now() + timeout;
  while (!done() && loop.now() < deadline) {
    bool woke = false;
    auto tick = loop.startTimer(1ms, [&] { woke = true; });
    loop.runUntil([&] { return woke || done(); });
  }
  return done();
}

void runFor(BlockingEventLoop& loop, Duration duration) {
  const auto until = loop.now() + duration;
  (void)waitFor(loop, [&] { return loop.now() >= until; }, duration + 1s);
}

int run(int taps) {
  testing::XvfbDisplay xvfb;
  if (xvfb.name().empty()) {
    std::fputs("dravolin_hotkey_probe: Xvfb did not start\n", stderr);
    return 1;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("dravolin-hotkey-probe-" + std::to_string(::getpid()));
  BlockingEventLoop loop;
  ProviderContainer container;
  auto repository = std::make_shared<SettingsRepository>(loop, [folder] { return folder; });
  AppSettings settings;
  settings.hotkeys = nlohmann::ordered_json::parse(R"({"brightnessUp":{"shortcut":"Ctrl+Alt+Up","target":"selected","step":1},)"
                                                   R"("brightnessDown":{"shortcut":"Ctrl+Alt+Down","target":"selected","step":1}})");
  (void)repository->save(settings);
  container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
  container.overrideWith(settingsRepositoryProvider, repository);
  container.overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(settings));
  const auto fleet = std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig());
  useMonitorBackend(container, {.simulatedFleet = fleet, .desktopScreens = {}, .watchDeviceEvents = false});
  useGlobalShortcutsBackend(container, DisplayServer::x11, {.x11Display = xvfb.name(), .sessionBus = ""});
  auto runner = makeHotkeyRunner(container, {});
  auto& hotkeys = container.read(hotkeysProvider);
  hotkeys.setRun([&](const HotkeyBinding& binding) { runner->run(binding); });
  if (!waitFor(loop, [&] {
        return container.read(monitorsProvider).state().hasData() && hotkeys.state().rows[0].status == HotkeyStatus::active;
      })) {
    std::fputs("dravolin_hotkey_probe: the shortcut was not grabbed\n", stderr);
    return 1;
  }
  SimulatedMonitor* primary = nullptr;
  for (std::size_t i = 0; i < fleet->members().size(); ++i) {
    if (fleet->monitor(i).config().model == "KRE27FWM") primary = &fleet->monitor(i);
  }
  testing::SyntheticKeyboard keyboard(xvfb.name());
  const std::vector<std::uint32_t> ctrlAlt{testing::kControlL, testing::kAltL};
  keyboard.tap(ctrlAlt, testing::kDown);  // the first press reads the brightness
  runFor(loop, 600ms);

  std::vector<double> latencies;
  for (int tap = 0; tap < taps; ++tap) {
    const auto writes = primary->setCallCount();
    const auto sent = Clock::now();
    keyboard.tap(ctrlAlt, tap % 2 == 0 ? testing::kUp : testing::kDown);
    if (!waitFor(loop, [&] { return primary->setCallCount() > writes; }, 5s)) {
      std::fputs("dravolin_hotkey_probe: a press never reached the monitor\n", stderr);
      return 1;
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    runFor(loop, 600ms);
  }
  std::sort(latencies.begin(), latencies.end());

  const auto writesBeforeHold = primary->setCallCount();
  int presses = 0;
  for (const auto start = Clock::now(); Clock::now() - start < 1200ms; ++presses) {
    keyboard.tap(ctrlAlt, testing::kDown);
    runFor(loop, 30ms);
  }
  runFor(loop, 800ms);
  std::printf("press_to_write_ms_median %.1f\n", latencies[latencies.size() / 2]);
  std::printf("press_to_write_ms_max %.1f\n", latencies.back());
  std::printf("held_key_presses %d\n", presses);
  std::printf("held_key_writes %llu\n", static_cast<unsigned long long>(primary->setCallCount() - writesBeforeHold));
  runner.reset();
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace dravolin

int main(int argc, char** argv) { return dravolin::run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 10); }
