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

  // Scrolls the open language menu until the item of `tag` is in view.
  void scrollMenuTo(const QString& tag) {
    QQuickItem* list = find("menuList");
    ASSERT_NE(list, nullptr);
    const auto items = driver().session().preferences().languageMenu();
    int index = 0;
    while (index < items.size() && items[index].toMap()["tag"].toString() != tag) ++index;
    ASSERT_LT(index, items.size()) << tag.toStdString();
    constexpr int kContain = 4;  // ListView.Contain
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kContain));
    driver().settle(std::chrono::milliseconds(30));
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
  scrollMenuTo("ja");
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

// The menu opens below its button and ends above the window's bottom edge, scrolling what does
// not fit; choosing closes it for good.
TEST_F(PreferencesTest, TheLanguageMenuDropsBelowItsButtonScrollsAndClosesOnAChoice) {
  openPreferences();
  click("moreLanguagesButton");
  driver().settle(std::chrono::milliseconds(100));
  QQuickItem* list = find("menuList");
  ASSERT_NE(list, nullptr);
  QQuickItem* button = find("moreLanguagesButton");
  const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
  const QRectF listRect = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
  EXPECT_GE(listRect.top(), buttonRect.bottom());
  EXPECT_LE(listRect.bottom(), driver().session().view().height());
  EXPECT_GT(list->property("contentHeight").toDouble(), list->height()) << "25 languages do not fit";
  QQuickItem* scrollBar = find("menuScrollBar");
  ASSERT_NE(scrollBar, nullptr);
  EXPECT_TRUE(scrollBar->isVisible());
  EXPECT_GT(scrollBar->opacity(), 0.0);

  scrollMenuTo("th");
  click("language_th");
  EXPECT_EQ(driver().session().preferences().language()["chosenLabel"].toString(), "ไทย");
  driver().settle(std::chrono::milliseconds(500));
  QQuickItem* closed = driver().item("menuList");
  EXPECT_TRUE(closed == nullptr || !closed->isVisible());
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
