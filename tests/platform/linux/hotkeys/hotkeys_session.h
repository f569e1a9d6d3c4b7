#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "core/settings/settings_providers.h"
#include "features/hotkeys/hotkey_runner.h"
#include "features/hotkeys/hotkeys_controller.h"
#include "platform/global_shortcuts_backend.h"
#include "platform/monitor_backend.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin::testing {

// The application's side of a hotkey run: `hotkeys` saved in the settings under `folder`, the
// simulated fleet behind the monitors, the platform's global shortcuts for `server`, and a
// runner carrying out the presses, which the caller keeps.
inline std::unique_ptr<HotkeyRunner> startHotkeysSession(ProviderContainer& container, BlockingEventLoop& loop,
                                                         const std::filesystem::path& folder,
                                                         nlohmann::ordered_json hotkeys,
                                                         std::shared_ptr<SimulatedFleet> fleet, DisplayServer server,
                                                         GlobalShortcutsEndpoints endpoints) {
  auto repository = std::make_shared<SettingsRepository>(loop, [folder] { return folder; });
  AppSettings settings;
  settings.hotkeys = std::move(hotkeys);
  (void)repository->save(settings);
  container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
  container.overrideWith(settingsRepositoryProvider, repository);
  container.overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(settings));
  useMonitorBackend(container, {.simulatedFleet = std::move(fleet), .desktopScreens = {}, .watchDeviceEvents = false});
  useGlobalShortcutsBackend(container, server, std::move(endpoints));
  auto runner = makeHotkeyRunner(container, {});
  container.read(hotkeysProvider).setRun([run = runner.get()](const HotkeyBinding& binding) { run->run(binding); });
  return runner;
}

}  // namespace dravolin::testing
