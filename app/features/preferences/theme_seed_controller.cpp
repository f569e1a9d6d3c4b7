#include "features/preferences/theme_seed_controller.h"

namespace dravolin {

ThemeSeedController::ThemeSeedController(SettingsRepository& repository, std::string initial)
    : PersistedPreference(repository, std::move(initial),
                          [](const std::string& id) { return AppSettingsChange{.themeSeedId = id}; }) {}

void ThemeSeedController::set(const std::string& id) {
  if (id == state()) return;
  store(id);
}

}  // namespace dravolin
