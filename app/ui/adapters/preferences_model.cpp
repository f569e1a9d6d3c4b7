#include "ui/adapters/preferences_model.h"

#include "features/preferences/language_selection.h"
#include "features/preferences/preferences_reset.h"
#include "features/preferences/seed_swatches.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

PreferencesModel::PreferencesModel(ThemeModeController& themeMode, ThemeSeedController& themeSeed,
                                   LocaleController& locale, LastNonSystemLocaleController& lastNonSystemLocale,
                                   MinimizeToTrayController& minimizeToTray, TrayService& tray,
                                   LocalizationModel& localization, QObject* parent)
    : QObject(parent),
      themeMode_(themeMode),
      themeSeed_(themeSeed),
      locale_(locale),
      lastNonSystemLocale_(lastNonSystemLocale),
      minimizeToTray_(minimizeToTray),
      tray_(tray),
      localization_(localization) {
  const auto notify = [this](const auto&) { Q_EMIT changed(); };
  subscriptions_.push_back(themeMode_.subscribe(notify));
  subscriptions_.push_back(themeSeed_.subscribe(notify));
  subscriptions_.push_back(locale_.subscribe(notify));
  subscriptions_.push_back(lastNonSystemLocale_.subscribe(notify));
  subscriptions_.push_back(minimizeToTray_.subscribe(notify));
  connect(&localization_, &LocalizationModel::localeChanged, this, &PreferencesModel::changed);
}

QString PreferencesModel::themeMode() const { return toQString(themeModeName(themeMode_.state())); }

QVariantList PreferencesModel::swatches() const {
  QVariantList list;
  for (const auto& swatch : seedSwatches(themeSeed_.state())) {
    list.append(QVariantMap{{"id", toQString(swatch.id)},
                            {"color", toQColor(swatch.color)},
                            {"tooltip", toQString(localization_.localizations().text(swatch.tooltip))},
                            {"selected", swatch.selected}});
  }
  return list;
}

QVariantMap PreferencesModel::language() const {
  const auto segments = languageSegments(locale_.state(), lastNonSystemLocale_.state(), localization_.localizations());
  return {{"systemLabel", toQString(segments.systemLabel)},
          {"chosenLabel", toQString(segments.chosenLabel)},
          {"systemSelected", segments.systemSelected}};
}

QVariantList PreferencesModel::languageMenu() const {
  QVariantList list;
  for (const auto& item : languageMenuItems(lastNonSystemLocale_.state())) {
    list.append(QVariantMap{{"tag", toQString(item.locale.tag())}, {"label", toQString(item.label)}});
  }
  return list;
}

void PreferencesModel::setThemeMode(const QString& mode) {
  for (const auto candidate : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    if (toQString(themeModeName(candidate)) == mode) themeMode_.set(candidate);
  }
}

void PreferencesModel::selectSeed(const QString& id) { themeSeed_.set(toStdString(id)); }

void PreferencesModel::selectSystemLanguage() { dravolin::selectSystemLanguage(locale_); }

void PreferencesModel::selectLastLanguage() { selectLastChosenLanguage(locale_, lastNonSystemLocale_); }

void PreferencesModel::selectMenuLanguage(const QString& tag) {
  if (const auto chosen = Locale::parse(toStdString(tag))) {
    dravolin::selectMenuLanguage(*chosen, locale_, lastNonSystemLocale_);
  }
}

void PreferencesModel::setMinimizeToTray(bool enabled) { minimizeToTray_.set(enabled); }

void PreferencesModel::resetToDefaults() {
  resetPreferencesToDefaults(themeMode_, themeSeed_, locale_, minimizeToTray_);
}

}  // namespace dravolin
