#include "core/locale/supported_locales.h"

#include <gtest/gtest.h>

namespace dravolin {
namespace {

TEST(Locale, ParsesTagsAndCanonicalisesDeprecatedCodes) {
  struct Case {
    const char* input;
    const char* tag;
  };
  for (const auto& [input, tag] : std::initializer_list<Case>{
           {"zh-Hant", "zh-Hant"}, {"pt_BR", "pt-BR"}, {"de_AT.UTF-8", "de-AT"}, {"sr-latn-rs", "sr-Latn-RS"},
           {"es-419", "es-419"}, {"iw", "he"}, {"in-ID", "id-ID"}, {"mo", "ro"}, {"ayx", "nun"}, {"my-BU", "my-MM"},
           {"de-DD", "de-DE"}, {"fr-FX", "fr-FR"}, {"C", ""}}) {
    const auto locale = Locale::parse(input);
    EXPECT_EQ(locale ? locale->tag() : "", tag) << input;
  }
}

TEST(ResolveLocale, MapsRequestsOntoTheSupportedList) {
  struct Case {
    const char* requested;  // nullptr: none
    const char* resolved;
  };
  const auto supported = appSupportedLocales();
  for (const auto& [requested, resolved] : std::initializer_list<Case>{
           {nullptr, "en"},
           {"de-AT", "de"},
           {"pt-BR", "pt-BR"},
           {"pt-PT", "pt"},
           {"pt", "pt"},
           {"en-GB", "en"},
           {"zh", "zh-Hant"},
           {"zh-CN", "zh-Hans"},
           {"zh-SG", "zh-Hans"},
           {"zh-MY", "zh-Hans"},
           {"zh-TW", "zh-Hant"},
           {"zh-HK", "zh-Hant"},
           {"zh-Hans-HK", "zh-Hans"},
           {"zh-Hant-CN", "zh-Hans"},  // only the script Hans is tested before the country
           {"zh-Hant", "zh-Hant"},
           {"sr-Latn", "en"},
           {"iw-IL", "en"},   // Hebrew is not offered
           {"in-ID", "id"},   // deprecated code for Indonesian
           {"ja-JP", "ja"},
           {"uk-UA", "uk"},
       }) {
    const auto request = requested ? Locale::parse(requested) : std::nullopt;
    EXPECT_EQ(resolveLocale(request, supported).tag(), resolved) << (requested ? requested : "none");
  }
}

TEST(SupportedLocales, KeepMenuOrderAndNativeNames) {
  const auto supported = appSupportedLocales();
  ASSERT_EQ(supported.size(), 26u);
  EXPECT_EQ(supported[0].tag(), "en");
  EXPECT_EQ(supported[1].tag(), "zh-Hant");
  EXPECT_EQ(supported[13].tag(), "pt-BR");
  EXPECT_EQ(supported[25].tag(), "uk");
  EXPECT_EQ(localeDisplayName(supported[13]), "Português (Brasil)");
  EXPECT_EQ(localeDisplayName(Locale("zh", "Hans")), "简体中文");
  EXPECT_EQ(localeDisplayName(Locale("sr", "Latn")), "sr-Latn");
}

}  // namespace
}  // namespace dravolin
