#pragma once

#include <memory>
#include <optional>

#include "core/locale/locale.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_providers.h"
#include "features/preferences/persisted_preference.h"

namespace dravolin {

// The interface language the user chose, or none to follow the operating system.
class LocaleController final : public PersistedPreference<std::optional<Locale>> {
 public:
  LocaleController(SettingsRepository& repository, std::optional<Locale> initial);
  void set(std::optional<Locale> locale) { store(std::move(locale)); }
};

inline const Provider<LocaleController> localeProvider{
    "localeProvider", [](ProviderContainer& container) {
      return std::make_shared<LocaleController>(container.read(settingsRepositoryProvider),
                                                container.read(initialAppSettingsProvider).locale);
    }};

// The language chosen last from the menu: what the language selector's second segment
// offers, kept while the interface follows the system.
class LastNonSystemLocaleController final : public PersistedPreference<Locale> {
 public:
  LastNonSystemLocaleController(SettingsRepository& repository, Locale initial);
  void set(Locale locale) { store(std::move(locale)); }
};

inline const Provider<LastNonSystemLocaleController> lastNonSystemLocaleProvider{
    "lastNonSystemLocaleProvider", [](ProviderContainer& container) {
      return std::make_shared<LastNonSystemLocaleController>(
          container.read(settingsRepositoryProvider), container.read(initialAppSettingsProvider).lastNonSystemLocale);
    }};

}  // namespace dravolin
