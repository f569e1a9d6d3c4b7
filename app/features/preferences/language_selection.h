#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/locale/app_localizations.h"
#include "core/locale/locale.h"
#include "features/preferences/locale_controller.h"

namespace dravolin {

// The two-way selector of the language card: follow the system, or the language chosen last.
struct LanguageSegments {
  std::string systemLabel;   // "System"
  std::string chosenLabel;   // the last chosen language's own name ("Deutsch")
  bool systemSelected = true;
  friend bool operator==(const LanguageSegments&, const LanguageSegments&) = default;
};

LanguageSegments languageSegments(const std::optional<Locale>& chosen, const Locale& lastNonSystem,
                                  const AppLocalizations& localizations);

struct LanguageMenuItem {
  Locale locale;
  std::string label;  // the language's own name
  friend bool operator==(const LanguageMenuItem&, const LanguageMenuItem&) = default;
};

// "More languages": every supported language but the one the second segment already offers,
// in the supported order.
std::vector<LanguageMenuItem> languageMenuItems(const Locale& lastNonSystem);

// The segments' and the menu's actions. A menu choice becomes both the language offered by the
// second segment and the current language; following the system keeps the last choice.
void selectSystemLanguage(LocaleController& locale);
void selectLastChosenLanguage(LocaleController& locale, const LastNonSystemLocaleController& lastNonSystem);
void selectMenuLanguage(const Locale& chosen, LocaleController& locale, LastNonSystemLocaleController& lastNonSystem);

}  // namespace dravolin
