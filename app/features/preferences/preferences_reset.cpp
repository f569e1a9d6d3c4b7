#include "features/preferences/preferences_reset.h"

namespace dravolin {

void resetPreferencesToDefaults(ThemeModeController& themeMode, ThemeSeedController& themeSeed,
                                LocaleController& locale, MinimizeToTrayController& minimizeToTray) {
  themeMode.set(ThemeMode::system);
  themeSeed.set(kResetThemeSeedId);
  locale.set(std::nullopt);
  minimizeToTray.set(false);
}

}  // namespace dravolin
