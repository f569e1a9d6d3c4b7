#include "features/preferences/minimize_to_tray_controller.h"

namespace dravolin {

MinimizeToTrayController::MinimizeToTrayController(SettingsRepository& repository, bool initial)
    : PersistedPreference(repository, initial,
                          [](const bool& enabled) { return AppSettingsChange{.minimizeToTray = enabled}; }) {}

}  // namespace dravolin
