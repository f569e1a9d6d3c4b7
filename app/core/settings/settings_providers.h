#pragma once

#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_repository.h"

namespace dravolin {

// Both are supplied by start-up, which loads the settings before the interface exists.
inline const Provider<SettingsRepository> settingsRepositoryProvider{
    "settingsRepositoryProvider", [](ProviderContainer&) -> std::shared_ptr<SettingsRepository> {
      throw UnimplementedError("settingsRepositoryProvider must be overridden");
    }};

inline const Provider<AppSettings> initialAppSettingsProvider{
    "initialAppSettingsProvider", [](ProviderContainer&) -> std::shared_ptr<AppSettings> {
      throw UnimplementedError("initialAppSettingsProvider must be overridden");
    }};

}  // namespace dravolin
