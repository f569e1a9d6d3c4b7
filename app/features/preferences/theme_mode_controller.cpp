#include "features/preferences/theme_mode_controller.h"

namespace dravolin {

ThemeModeController::ThemeModeController(SettingsRepository& repository, ThemeMode initial)
    : PersistedPreference(repository, initial, [](const ThemeMode& mode) { return AppSettingsChange{.themeMode = mode}; }) {}

}  // namespace dravolin
