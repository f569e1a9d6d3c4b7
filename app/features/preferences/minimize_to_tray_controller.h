#pragma once

#include <memory>

#include "core/providers/provider_container.h"
#include "core/settings/settings_providers.h"
#include "features/preferences/persisted_preference.h"

namespace dravolin {

// Whether minimizing the window sends it to the notification area instead of the taskbar.
class MinimizeToTrayController final : public PersistedPreference<bool> {
 public:
  MinimizeToTrayController(SettingsRepository& repository, bool initial);
  void set(bool enabled) { store(enabled); }
};

inline const Provider<MinimizeToTrayController> minimizeToTrayProvider{
    "minimizeToTrayProvider", [](ProviderContainer& container) {
      return std::make_shared<MinimizeToTrayController>(container.read(settingsRepositoryProvider),
                                                        container.read(initialAppSettingsProvider).minimizeToTray);
    }};

}  // namespace dravolin
