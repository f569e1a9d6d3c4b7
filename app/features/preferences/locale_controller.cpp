#include "features/preferences/locale_controller.h"

namespace dravolin {

LocaleController::LocaleController(SettingsRepository& repository, std::optional<Locale> initial)
    : PersistedPreference(repository, std::move(initial), [](const std::optional<Locale>& locale) {
        // An engaged outer optional: "set the locale to none" is a change too.
        return AppSettingsChange{.locale = std::optional<std::optional<Locale>>(std::in_place, locale)};
      }) {}

LastNonSystemLocaleController::LastNonSystemLocaleController(SettingsRepository& repository, Locale initial)
    : PersistedPreference(repository, std::move(initial),
                          [](const Locale& locale) { return AppSettingsChange{.lastNonSystemLocale = locale}; }) {}

}  // namespace dravolin
