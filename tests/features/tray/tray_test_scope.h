#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "core/loop/event_loop_provider.h"
#include "core/loop/manual_event_loop.h"
#include "core/settings/settings_providers.h"
#include "features/preferences/system_locale.h"
#include "features/tray/tray_coordinator.h"
#include "window_fakes.h"

namespace dravolin::testing {

// A provider scope as at start-up, with a fake window and tray and the given preferences.
class TrayScopeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    scope_.reset();
    loop.runPending();
    std::filesystem::remove_all(folder_);
  }

  ProviderContainer& start(AppSettings settings = {}, Locale system = Locale("en")) {
    scope_ = std::make_unique<ProviderContainer>();
    scope_->overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
    scope_->overrideWith(settingsRepositoryProvider,
                         std::make_shared<SettingsRepository>(loop, [folder = folder_] { return folder; }));
    scope_->overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(std::move(settings)));
    scope_->overrideWith(systemLocaleProvider, std::make_shared<SystemLocale>(std::move(system)));
    scope_->overrideWith(windowManagerProvider, std::shared_ptr<WindowManager>(window));
    scope_->overrideWith(trayServiceProvider, std::shared_ptr<TrayService>(tray));
    return *scope_;
  }
  // Runs the loop and hands back what happened since the last look.
  fakes::CallLog calls() {
    loop.runPending();
    return std::exchange(*log, {});
  }

  ManualEventLoop loop;
  std::shared_ptr<fakes::CallLog> log = std::make_shared<fakes::CallLog>();
  std::shared_ptr<fakes::FakeWindowManager> window = std::make_shared<fakes::FakeWindowManager>(loop, log);
  std::shared_ptr<fakes::FakeTrayService> tray = std::make_shared<fakes::FakeTrayService>(loop, log);

 private:
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("dravolin-tray-" + std::to_string(std::random_device{}()));
  std::unique_ptr<ProviderContainer> scope_;
};

}  // namespace dravolin::testing
