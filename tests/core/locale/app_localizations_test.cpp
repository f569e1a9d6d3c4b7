#include "core/locale/app_localizations.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(AppLocalizations, EnglishTextsIncludingParametersAndLineBreak) {
  const auto& en = lookupAppLocalizations(Locale("en", "", "US"));
  EXPECT_EQ(en.localeTag(), "en");
  EXPECT_EQ(en.appTitle(), "Dravolin");
  EXPECT_EQ(en.quickSettingsNotAvailable(), "DDC/CI Not Available");
  EXPECT_EQ(en.vcpText15XZoom(), "1.5X Zoom");
  EXPECT_EQ(en.confirmResetTitle("Picture"), "Reset Picture");
  EXPECT_EQ(en.confirmResetMessage("OSD"), "Are you sure you want to reset the OSD OSD settings to default values?");
  EXPECT_EQ(en.confirmPixelRefreshMessage(),
            "Pixel Refresh takes about 6 minutes to complete, and the monitor will be unavailable during the process.\n"
            "Would you like to start Pixel Refresh now?");
}

TEST(AppLocalizations, EveryKeyHasAnEnglishText) {
  const auto& en = lookupAppLocalizations(Locale("en"));
  for (std::size_t i = 0; i < kStringKeyCount; ++i) {
    const auto key = static_cast<StringKey>(i);
    EXPECT_FALSE(en.text(key).empty()) << stringKeyName(key);
    EXPECT_EQ(stringKeyFromName(stringKeyName(key)), key);
  }
  EXPECT_EQ(kStringKeyCount, 265u);
}

TEST(AppLocalizations, SupportIsDecidedByCanonicalLanguage) {
  EXPECT_TRUE(isSupportedLocale(Locale("zh", "Hant", "TW")));
  EXPECT_TRUE(isSupportedLocale(*Locale::parse("in")));  // Indonesian's old code
  EXPECT_FALSE(isSupportedLocale(Locale("sr", "Latn")));
  try {
    lookupAppLocalizations(Locale("sr", "Latn"));
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("sr-Latn"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace dravolin
