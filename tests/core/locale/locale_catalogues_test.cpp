#include "core/locale/locale_catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/locale/app_localizations.h"
#include "core/locale/supported_locales.h"

namespace dravolin {
namespace {

const std::set<std::string_view> kRefinements{"zh-Hans", "pt-BR"};

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(LocaleCatalogues, FullCataloguesHoldExactlyTheInterfaceKeys) {
  for (const auto tag : localeCatalogueTags()) {
    if (kRefinements.count(tag) != 0) continue;
    std::set<std::string> names;
    const auto catalogue = localeCatalogue(tag);
    for (const auto& [name, text] : catalogue->items()) {
      EXPECT_TRUE(stringKeyFromName(name).has_value()) << tag << ": unknown key " << name;
      EXPECT_TRUE(text.is_string()) << tag << ": " << name;
      names.insert(name);
    }
    EXPECT_EQ(names.size(), kStringKeyCount) << tag;
  }
}

TEST(LocaleCatalogues, RefinementsOnlyReplaceTextsOfTheirBase) {
  for (const auto& [refinement, base] : {std::pair{"zh-Hans", "zh"}, std::pair{"pt-BR", "pt"}}) {
    const auto refined = localeCatalogue(refinement);
    const auto original = localeCatalogue(base);
    ASSERT_TRUE(refined && original) << refinement;
    for (const auto& [name, text] : refined->items()) {
      ASSERT_TRUE(original->contains(name)) << refinement << " adds " << name;
      EXPECT_NE(text, (*original)[name]) << refinement << " repeats " << name;
    }
  }
}

TEST(LocaleCatalogues, EverySupportedLocaleHasACompleteWellFormedStringSet) {
  const auto& english = lookupAppLocalizations(Locale("en"));
  const std::vector<StringKey> invariant{StringKey::appTitle, StringKey::homeTabOledCare, StringKey::homeTabPipPbp,
                                         StringKey::homeTabPipPbpNoKvm, StringKey::confirmFactoryResetTitle};
  for (const auto& locale : appSupportedLocales()) {
    const auto& strings = lookupAppLocalizations(locale);
    for (std::size_t i = 0; i < kStringKeyCount; ++i) {
      const auto key = static_cast<StringKey>(i);
      const auto& text = strings.text(key);
      EXPECT_FALSE(text.empty()) << locale.tag() << ": " << stringKeyName(key);
      const bool parameterized = key == StringKey::confirmResetTitle || key == StringKey::confirmResetMessage;
      EXPECT_EQ(occurrences(text, "{category}"), parameterized ? 1u : 0u) << locale.tag() << ": " << stringKeyName(key);
      EXPECT_EQ(std::count(text.begin(), text.end(), '{'), parameterized ? 1 : 0) << locale.tag() << ": " << stringKeyName(key);
      EXPECT_EQ(occurrences(text, "\n"), key == StringKey::confirmPixelRefreshMessage ? 1u : 0u)
          << locale.tag() << ": " << stringKeyName(key);
    }
    for (const auto key : invariant) EXPECT_EQ(strings.text(key), english.text(key)) << locale.tag();
  }
}

TEST(LocaleCatalogues, RefinementsAndLanguagesResolveToTheirOwnTexts) {
  EXPECT_EQ(lookupAppLocalizations(Locale("pt", "", "BR")).preferencesResetDefaults(), "Restaurar padrões");
  EXPECT_EQ(lookupAppLocalizations(Locale("pt", "", "BR")).monitorWatermarkFallback(), "TELA");
  EXPECT_EQ(lookupAppLocalizations(Locale("pt", "", "BR")).sideRailQuickSettings(), "Configurações rápidas");
  EXPECT_NE(lookupAppLocalizations(Locale("pt")).preferencesResetDefaults(), "Restaurar padrões");
  EXPECT_EQ(&lookupAppLocalizations(Locale("zh", "Hant")), &lookupAppLocalizations(Locale("zh")));
  EXPECT_NE(lookupAppLocalizations(Locale("zh", "Hans")).navPreferences(), lookupAppLocalizations(Locale("zh")).navPreferences());
  const auto german = lookupAppLocalizations(Locale("de")).confirmResetTitle("Bild");
  EXPECT_TRUE(german.starts_with("Bild") && german.ends_with(" zurücksetzen")) << german;
}

}  // namespace
}  // namespace dravolin
