#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/loop/manual_event_loop.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_providers.h"
#include "core/settings/settings_repository.h"

namespace dravolin::testing {

// A settings repository over a fresh folder, and a provider scope started the way `main`
// starts it: the repository and the settings loaded at start as overrides.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dravolin-preferences-" + std::to_string(std::random_device{}()));
  }
  void TearDown() override {
    container_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Starts the scope with `initial` as the loaded settings.
  ProviderContainer& start(AppSettings initial = {}) {
    repository_ = std::make_shared<SettingsRepository>(loop, [folder = folder_] { return folder; });
    container_ = std::make_unique<ProviderContainer>();
    container_->overrideWith(settingsRepositoryProvider, repository_);
    container_->overrideWith(initialAppSettingsProvider, std::make_shared<AppSettings>(std::move(initial)));
    return *container_;
  }

  [[nodiscard]] std::filesystem::path file() const { return folder_ / "settings.json"; }
  // The settings file after every queued write has run; "" when there is none.
  std::string written() {
    loop.runPending();
    if (!std::filesystem::exists(file())) return "";
    std::ifstream in(file(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  AppSettings writtenSettings() { return *decodeSettingsText(written()); }
  // Removes the file, so that a later write shows up as its reappearance.
  void forgetFile() {
    loop.runPending();
    std::filesystem::remove(file());
  }

  ManualEventLoop loop;
  std::shared_ptr<SettingsRepository> repository_;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ProviderContainer> container_;
};

}  // namespace dravolin::testing
