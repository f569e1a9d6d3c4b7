#include "features/preferences/language_selection.h"

#include "core/locale/supported_locales.h"

namespace dravolin {

LanguageSegments languageSegments(const std::optional<Locale>& chosen, const Locale& lastNonSystem,
                                  const AppLocalizations& localizations) {
  return {localizations.languageSystem(), localeDisplayName(lastNonSystem), !chosen.has_value()};
}

std::vector<LanguageMenuItem> languageMenuItems(const Locale& lastNonSystem) {
  std::vector<LanguageMenuItem> items;
  for (const auto& locale : appSupportedLocales()) {
    if (locale == lastNonSystem) continue;
    items.push_back({locale, localeDisplayName(locale)});
  }
  return items;
}

void selectSystemLanguage(LocaleController& locale) { locale.set(std::nullopt); }

void selectLastChosenLanguage(LocaleController& locale, const LastNonSystemLocaleController& lastNonSystem) {
  locale.set(lastNonSystem.state());
}

void selectMenuLanguage(const Locale& chosen, LocaleController& locale, LastNonSystemLocaleController& lastNonSystem) {
  lastNonSystem.set(chosen);
  locale.set(chosen);
}

}  // namespace dravolin
