#pragma once

#include <memory>
#include <string>

#include "core/providers/provider_container.h"
#include "core/settings/settings_providers.h"
#include "features/preferences/persisted_preference.h"

namespace dravolin {

// The id of the seed colour the themes are generated from. An id nobody knows (from an older
// or edited file) is kept as it is; the colour falls back to indigo meanwhile.
class ThemeSeedController final : public PersistedPreference<std::string> {
 public:
  ThemeSeedController(SettingsRepository& repository, std::string initial);
  // Picking the seed already in use writes nothing.
  void set(const std::string& id);
};

inline const Provider<ThemeSeedController> themeSeedProvider{
    "themeSeedProvider", [](ProviderContainer& container) {
      return std::make_shared<ThemeSeedController>(container.read(settingsRepositoryProvider),
                                                   container.read(initialAppSettingsProvider).themeSeedId);
    }};

}  // namespace dravolin
