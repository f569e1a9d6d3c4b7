#include "core/settings/app_settings.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

TEST(AppSettings, AllDefaultsWriteTheEightKeysCompactlyInOrder) {
  EXPECT_EQ(AppSettings{}.toJson().dump(),
            R"({"themeMode":"system","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":2,)"
            R"("hotkeys":{},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"indigo"})");
}

TEST(AppSettings, ReadsEachFieldWithItsOwnFallback) {
  struct Case {
    const char* json;
    const char* expected;  // toJson of the result
  };
  const char* defaults = R"({"themeMode":"system","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":2,)"
                         R"("hotkeys":{},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"indigo"})";
  for (const auto& [json, expected] : std::initializer_list<Case>{
           {"{}", defaults},
           {R"({"themeMode":"dark","locale":"zh-Hant","lastNonSystemLocale":"pt-BR","lastCustomOsdLanguage":7,)"
            R"("hotkeys":{"b":[1,2.5],"a":"x"},"linkedBrightness":{"z":[true]},"minimizeToTray":true,"themeSeedId":"teal","extra":1})",
            R"({"themeMode":"dark","locale":"zh-Hant","lastNonSystemLocale":"pt-BR","lastCustomOsdLanguage":7,)"
            R"("hotkeys":{"b":[1,2.5],"a":"x"},"linkedBrightness":{"z":[true]},"minimizeToTray":true,"themeSeedId":"teal"})"},
           // A wrong type drops only that field...
           {R"({"themeMode":"light","linkedBrightness":{},"minimizeToTray":"yes","themeSeedId":"red"})",
            R"({"themeMode":"light","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":2,)"
            R"("hotkeys":{},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"red"})"},
           {R"({"lastCustomOsdLanguage":2.0,"hotkeys":[],"linkedBrightness":"on","themeSeedId":5,"lastNonSystemLocale":"xx"})", defaults},
           {R"({"lastCustomOsdLanguage":18446744073709551615})", defaults},
           {R"({"lastCustomOsdLanguage":-3})",
            R"({"themeMode":"system","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":-3,)"
            R"("hotkeys":{},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"indigo"})"},
           // ...locale tags must match a supported tag exactly, case included.
           {R"({"locale":"en-US"})", defaults},
           {R"({"locale":"zh-hant"})", defaults},
           {R"({"locale":""})", defaults},
           {R"({"themeMode":"Dark","themeSeedId":"magenta"})",
            R"({"themeMode":"system","locale":null,"lastNonSystemLocale":"en","lastCustomOsdLanguage":2,)"
            R"("hotkeys":{},"linkedBrightness":{},"minimizeToTray":false,"themeSeedId":"magenta"})"},
       }) {
    EXPECT_EQ(AppSettings::fromJson(Json::parse(json)).toJson().dump(), expected) << json;
  }
}

TEST(AppSettings, WrongTypeForThemeModeOrLocaleRejectsTheObject) {
  for (const char* json : {R"({"themeMode":5})", R"({"themeMode":true})", R"({"locale":7})", R"({"locale":["de"]})"}) {
    EXPECT_THROW(AppSettings::fromJson(Json::parse(json)), SettingsFormatError) << json;
  }
}

TEST(AppSettings, CopyWithTellsAnOmittedLocaleFromAnExplicitNone) {
  AppSettings german;
  german.locale = Locale("de");
  german.lastCustomOsdLanguage = 7;
  german.hotkeys = Json{{"mode", 1}};

  const auto darker = german.copyWith({.themeMode = ThemeMode::dark});
  EXPECT_EQ(darker.locale, Locale("de"));
  EXPECT_EQ(darker.themeMode, ThemeMode::dark);
  EXPECT_EQ(darker.lastCustomOsdLanguage, 7);
  EXPECT_EQ(darker.hotkeys, german.hotkeys);

  const auto followSystem = german.copyWith({.locale = std::optional<Locale>{}});
  EXPECT_EQ(followSystem.locale, std::nullopt);
  EXPECT_EQ(followSystem.themeMode, ThemeMode::system);
}

}  // namespace
}  // namespace dravolin
