#include <gtest/gtest.h>

#include <algorithm>

#include "core/locale/supported_locales.h"
#include "core/theme/theme_seeds.h"
#include "features/preferences/language_selection.h"
#include "features/preferences/seed_swatches.h"
#include "features/preferences/system_locale.h"
#include "preferences_fixture.h"

namespace dravolin {
namespace {

class LanguageSelectionTest : public testing::PreferencesTest {};

bool menuHas(const std::vector<LanguageMenuItem>& items, const std::string& label) {
  return std::any_of(items.begin(), items.end(), [&](const LanguageMenuItem& item) { return item.label == label; });
}

TEST_F(LanguageSelectionTest, AMenuChoiceBecomesTheSecondSegmentAndLeavesTheMenu) {
  AppSettings settings;
  settings.lastNonSystemLocale = Locale("de");
  auto& scope = start(settings);
  auto& locale = scope.read(localeProvider);
  auto& last = scope.read(lastNonSystemLocaleProvider);
  const auto& english = lookupAppLocalizations(Locale("en"));

  EXPECT_EQ(languageSegments(locale.state(), last.state(), english), (LanguageSegments{"System", "Deutsch", true}));
  auto menu = languageMenuItems(last.state());
  EXPECT_EQ(menu.size(), 25U);
  EXPECT_FALSE(menuHas(menu, "Deutsch"));
  EXPECT_EQ(menu[0].label, "English");
  EXPECT_EQ(menu[1].label, "繁體中文");
  EXPECT_EQ(menu[12].label, "Português (Brasil)") << "supported order, German skipped";

  selectMenuLanguage(Locale("ja"), locale, last);
  EXPECT_EQ(locale.state(), Locale("ja"));
  EXPECT_EQ(languageSegments(locale.state(), last.state(), english), (LanguageSegments{"System", "日本語", false}));
  menu = languageMenuItems(last.state());
  EXPECT_FALSE(menuHas(menu, "日本語"));
  EXPECT_TRUE(menuHas(menu, "Deutsch"));

  selectSystemLanguage(locale);
  EXPECT_EQ(locale.state(), std::nullopt);
  EXPECT_EQ(last.state(), Locale("ja")) << "following the system keeps the last choice";
  selectLastChosenLanguage(locale, last);
  EXPECT_EQ(locale.state(), Locale("ja"));
  EXPECT_EQ(writtenSettings().lastNonSystemLocale, Locale("ja"));
}

TEST(SeedSwatchesTest, FourteenSwatchesWithLocalizedNamesAndTheStoredOneMarked) {
  const auto swatches = seedSwatches("deepOrange");
  ASSERT_EQ(swatches.size(), themeSeedOptions().size());
  EXPECT_EQ(swatches.size(), 14U);
  const auto& english = lookupAppLocalizations(Locale("en"));
  EXPECT_EQ(english.text(swatches[8].tooltip), "Deep Orange");
  EXPECT_EQ(english.text(swatches[13].tooltip), "Blue Grey");
  EXPECT_EQ(swatches[1].tooltip, StringKey::themeColorBlue);
  EXPECT_EQ(std::count_if(swatches.begin(), swatches.end(), [](const SeedSwatch& s) { return s.selected; }), 1);
  EXPECT_TRUE(swatches[8].selected);
  const auto none = seedSwatches("magenta");
  EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](const SeedSwatch& s) { return s.selected; }));
}

TEST(SystemLocaleTest, PosixVariablesInTheCLibrarysOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string tag;
  };
  const std::vector<Case> cases = {
      {{}, "en"},
      {{{"LANG", "de_AT.UTF-8"}}, "de-AT"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja-JP"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "de-DE"},  // an empty variable does not count
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
  };
  for (const auto& c : cases) {
    const auto locale = systemLocaleFromEnvironment([&c](const char* name) -> std::optional<std::string_view> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional<std::string_view>(found->second);
    });
    EXPECT_EQ(locale.tag(), c.tag);
  }
}

TEST(SystemLocaleTest, TheInterfaceSpeaksTheChosenLanguageElseTheSystemsResolved) {
  EXPECT_EQ(effectiveAppLocale(Locale("ja"), Locale("de")), Locale("ja"));
  EXPECT_EQ(effectiveAppLocale(std::nullopt, Locale("zh", "", "CN")), *Locale::parse("zh-Hans"));
  EXPECT_EQ(effectiveAppLocale(std::nullopt, Locale("de", "", "AT")), Locale("de"));
  EXPECT_EQ(effectiveAppLocale(std::nullopt, Locale("xx")), Locale("en"));
}

}  // namespace
}  // namespace dravolin
