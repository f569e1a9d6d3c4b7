#include <gtest/gtest.h>

#include "core/theme/theme_seeds.h"
#include "features/preferences/locale_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "features/preferences/preferences_reset.h"
#include "features/preferences/theme_mode_controller.h"
#include "features/preferences/theme_seed_color.h"
#include "features/preferences/theme_seed_controller.h"
#include "preferences_fixture.h"

namespace dravolin {
namespace {

class PreferenceControllersTest : public testing::PreferencesTest {};

AppSettings storedSettings() {
  AppSettings settings;
  settings.themeMode = ThemeMode::dark;
  settings.themeSeedId = "orange";
  settings.locale = Locale("ja");
  settings.lastNonSystemLocale = Locale("ja");
  settings.minimizeToTray = true;
  settings.lastCustomOsdLanguage = 7;
  settings.hotkeys = nlohmann::ordered_json{{"brightnessUp", "Ctrl+Alt+Up"}};
  return settings;
}

TEST_F(PreferenceControllersTest, ControllersStartFromTheSettingsLoadedAtStart) {
  auto& scope = start(storedSettings());
  EXPECT_EQ(scope.read(themeModeProvider).state(), ThemeMode::dark);
  EXPECT_EQ(scope.read(themeSeedProvider).state(), "orange");
  EXPECT_EQ(scope.read(themeSeedColorProvider).state(), themeSeedColorOf("orange"));
  EXPECT_EQ(scope.read(localeProvider).state(), Locale("ja"));
  EXPECT_EQ(scope.read(lastNonSystemLocaleProvider).state(), Locale("ja"));
  EXPECT_TRUE(scope.read(minimizeToTrayProvider).state());
  EXPECT_EQ(written(), "") << "reading preferences writes nothing";
}

TEST_F(PreferenceControllersTest, EachChangeShowsAtOnceAndIsSavedWithEveryOtherField) {
  auto& scope = start(storedSettings());
  (void)repository_->load();  // the repository's current settings are what main loaded
  loop.runPending();
  repository_->save(storedSettings());
  loop.runPending();

  auto& mode = scope.read(themeModeProvider);
  mode.set(ThemeMode::light);
  EXPECT_EQ(mode.state(), ThemeMode::light);
  scope.read(themeSeedProvider).set("teal");
  scope.read(localeProvider).set(std::nullopt);
  scope.read(lastNonSystemLocaleProvider).set(Locale("de"));
  scope.read(minimizeToTrayProvider).set(false);

  auto expected = storedSettings();
  expected.themeMode = ThemeMode::light;
  expected.themeSeedId = "teal";
  expected.locale = std::nullopt;
  expected.lastNonSystemLocale = Locale("de");
  expected.minimizeToTray = false;
  EXPECT_EQ(writtenSettings(), expected) << "the OSD language and hotkeys are written back unchanged";
  EXPECT_NE(written().find("\"locale\":null"), std::string::npos) << "following the system is saved as null";
}

TEST_F(PreferenceControllersTest, ThemeModeSavesEvenWhenUnchangedWhileTheSameSeedWritesNothing) {
  auto& scope = start();
  scope.read(themeModeProvider).set(ThemeMode::system);
  EXPECT_NE(written(), "") << "the theme mode is saved on every choice";

  forgetFile();
  scope.read(themeSeedProvider).set("indigo");  // tapping the selected swatch
  EXPECT_EQ(written(), "");
  scope.read(themeSeedProvider).set("Indigo");  // ids compare exactly
  EXPECT_EQ(writtenSettings().themeSeedId, "Indigo");
}

TEST_F(PreferenceControllersTest, QuickSuccessiveChangesAllEndUpInTheFile) {
  auto& scope = start();
  scope.read(themeModeProvider).set(ThemeMode::dark);
  scope.read(themeSeedProvider).set("red");
  const auto settings = writtenSettings();
  EXPECT_EQ(settings.themeMode, ThemeMode::dark);
  EXPECT_EQ(settings.themeSeedId, "red");
}

TEST_F(PreferenceControllersTest, AnUnknownSeedGivesIndigoButKeepsItsId) {
  AppSettings settings;
  settings.themeSeedId = "magenta";
  auto& scope = start(settings);
  auto& color = scope.read(themeSeedColorProvider);
  EXPECT_EQ(color.state(), themeSeedColorOf("indigo"));
  EXPECT_EQ(scope.read(themeSeedProvider).state(), "magenta");

  std::vector<Argb> seen;
  const auto watching = color.subscribe([&seen](const Argb& argb) { seen.push_back(argb); });
  scope.read(themeSeedProvider).set("green");
  EXPECT_EQ(seen, (std::vector<Argb>{0xFF4CAF50}));
}

TEST_F(PreferenceControllersTest, ResetPicksTheBlueSeedAndKeepsTheLastChosenLanguage) {
  auto& scope = start(storedSettings());
  auto& mode = scope.read(themeModeProvider);
  auto& seed = scope.read(themeSeedProvider);
  auto& locale = scope.read(localeProvider);
  auto& tray = scope.read(minimizeToTrayProvider);
  resetPreferencesToDefaults(mode, seed, locale, tray);

  EXPECT_EQ(mode.state(), ThemeMode::system);
  EXPECT_EQ(seed.state(), "blue");
  EXPECT_EQ(locale.state(), std::nullopt);
  EXPECT_FALSE(tray.state());
  EXPECT_EQ(scope.read(lastNonSystemLocaleProvider).state(), Locale("ja"));
  const auto settings = writtenSettings();
  EXPECT_EQ(settings.themeSeedId, "blue");
  EXPECT_EQ(settings.locale, std::nullopt);
  EXPECT_FALSE(settings.minimizeToTray);
  EXPECT_EQ(settings.themeMode, ThemeMode::system);
}

TEST_F(PreferenceControllersTest, WithoutTheStartUpOverridesReadingFails) {
  ProviderContainer bare;
  EXPECT_THROW((void)bare.read(themeModeProvider), UnimplementedError);
}

}  // namespace
}  // namespace dravolin
