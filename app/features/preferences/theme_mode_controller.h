#pragma once

#include <memory>

#include "core/providers/provider_container.h"
#include "core/settings/settings_providers.h"
#include "features/preferences/persisted_preference.h"

namespace dravolin {

// System, light or dark. Every choice is saved, even the one already in effect.
class ThemeModeController final : public PersistedPreference<ThemeMode> {
 public:
  ThemeModeController(SettingsRepository& repository, ThemeMode initial);
  void set(ThemeMode mode) { store(mode); }
};

inline const Provider<ThemeModeController> themeModeProvider{
    "themeModeProvider", [](ProviderContainer& container) {
      return std::make_shared<ThemeModeController>(container.read(settingsRepositoryProvider),
                                                   container.read(initialAppSettingsProvider).themeMode);
    }};

}  // namespace dravolin
