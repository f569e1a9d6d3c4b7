#include <QVariantMap>

#include "ui/adapters/localization_model.h"
#include "ui/adapters/preferences_model.h"
#include "ui/adapters/shell_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class PreferencesTest : public UiTest {
 protected:
  PreferencesModel& openPreferences(const std::optional<AppSettings>& settings = std::nullopt) {
    start(settings).session().shell().openPreferences();
    return driver().session().preferences();
  }

  QString selectedSeed() {
    for (const auto& swatch : driver().session().preferences().swatches()) {
      if (swatch.toMap()["selected"].toBool()) return swatch.toMap()["id"].toString();
    }
    return {};
  }

  bool menuOffers(const QString& tag) {
    for (const auto& item : driver().session().preferences().languageMenu()) {
      if (item.toMap()["tag"].toString() == tag) return true;
    }
    return false;
  }
};

TEST_F(PreferencesTest, ChoicesApplyAtOnceAndSurviveARestart) {
  auto& preferences = openPreferences();
  click("swatch_teal");
  click("themeModeSelector_dark");
  click("minimizeToTraySwitch");  // dead without a tray: stays off
  EXPECT_EQ(selectedSeed(), "teal");
  EXPECT_EQ(preferences.themeMode(), "dark");
  EXPECT_EQ(preferences.minimizeToTray(), preferences.trayAvailable());
  ASSERT_TRUE(driver().waitUntil([&] { return settingsText().find("\"teal\"") != std::string::npos; }));

  start();
  EXPECT_EQ(selectedSeed(), "teal");
  EXPECT_EQ(driver().session().preferences().themeMode(), "dark");
}

TEST_F(PreferencesTest, TheLanguageMenuSwitchesTheInterfaceAndRemembersTheChoice) {
  AppSettings german;
  german.lastNonSystemLocale = Locale("de");
  auto& preferences = openPreferences(german);
  EXPECT_EQ(preferences.language()["chosenLabel"].toString(), "Deutsch");
  EXPECT_TRUE(preferences.language()["systemSelected"].toBool());

  click("moreLanguagesButton");
  click("language_ja");
  EXPECT_EQ(preferences.language()["chosenLabel"].toString(), "日本語");
  EXPECT_FALSE(preferences.language()["systemSelected"].toBool());
  EXPECT_FALSE(menuOffers("ja"));
  EXPECT_TRUE(menuOffers("de"));
  EXPECT_EQ(driver().session().shell().crumbs().last().toMap()["label"].toString(), "環境設定");

  // Following the system keeps the chosen language for the second segment.
  click("languageSelector_system");
  EXPECT_TRUE(preferences.language()["systemSelected"].toBool());
  EXPECT_EQ(preferences.language()["chosenLabel"].toString(), "日本語");
}

TEST_F(PreferencesTest, ResetAsksFirstAndRestoresTheDefaults) {
  AppSettings customised;
  customised.themeMode = ThemeMode::dark;
  customised.themeSeedId = "orange";
  customised.locale = Locale("ja");
  customised.lastNonSystemLocale = Locale("ja");
  auto& preferences = openPreferences(customised);

  click("resetButton");
  click("cancelButton");
  EXPECT_EQ(selectedSeed(), "orange");
  EXPECT_EQ(preferences.themeMode(), "dark");

  click("resetButton");
  click("confirmButton");
  EXPECT_EQ(selectedSeed(), "blue");
  EXPECT_EQ(preferences.themeMode(), "system");
  EXPECT_TRUE(preferences.language()["systemSelected"].toBool());
  EXPECT_EQ(preferences.language()["chosenLabel"].toString(), "日本語");
  EXPECT_FALSE(preferences.minimizeToTray());
}

}  // namespace
}  // namespace dravolin
