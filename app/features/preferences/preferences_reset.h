#pragma once

#include "features/preferences/locale_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "features/preferences/theme_mode_controller.h"
#include "features/preferences/theme_seed_controller.h"

namespace dravolin {

// The seed "Reset to defaults" picks. It differs from the settings file's default (indigo).
inline constexpr const char* kResetThemeSeedId = "blue";

// "Reset to defaults", once confirmed: system theme, the blue seed, the system language and
// minimize to the taskbar, each saved on its own. The last chosen language stays, so the
// language selector still offers it.
void resetPreferencesToDefaults(ThemeModeController& themeMode, ThemeSeedController& themeSeed,
                                LocaleController& locale, MinimizeToTrayController& minimizeToTray);

}  // namespace dravolin
