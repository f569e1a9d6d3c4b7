#include "core/locale/app_fonts.h"

#include <gtest/gtest.h>

#include "core/locale/supported_locales.h"

namespace dravolin {
namespace {

using Families = std::vector<std::string>;

TEST(AppFonts, PrimaryFamilyByLanguage) {
  EXPECT_EQ(appFontFamily(Locale("th")), "Leelawadee UI");
  EXPECT_EQ(appFontFamily(Locale("vi")), "Segoe UI");
  EXPECT_EQ(appFontFamily(Locale("ja")), "Xolonium");
  EXPECT_EQ(appFontFamily(Locale("zh", "Hans")), "Xolonium");
}

TEST(AppFonts, FallbackStartsWithTheLocalesOwnRowThenTheRestInTableOrder) {
  const Families tail{"Leelawadee UI", "Leelawadee", "Segoe UI", "Segoe UI Symbol", "Segoe UI Emoji"};
  auto with = [&](Families head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  EXPECT_EQ(appFontFamilyFallback(Locale("ja")),
            with({"Yu Gothic UI", "Yu Gothic", "Meiryo UI", "Microsoft JhengHei UI", "Microsoft JhengHei",
                  "Microsoft YaHei UI", "Microsoft YaHei", "Malgun Gothic"}));
  EXPECT_EQ(appFontFamilyFallback(Locale("de")),
            with({"Microsoft JhengHei UI", "Microsoft JhengHei", "Microsoft YaHei UI", "Microsoft YaHei", "Yu Gothic UI",
                  "Yu Gothic", "Meiryo UI", "Malgun Gothic"}));
  EXPECT_EQ(appFontFamilyFallback(Locale("zh", "Hans")).front(), "Microsoft YaHei UI");
  EXPECT_EQ(appFontFamilyFallback(Locale("ko")).front(), "Malgun Gothic");
}

TEST(AppFonts, FallbackKeyForChineseDependsOnlyOnTheScript) {
  EXPECT_EQ(fallbackKeyFor(Locale("zh", "Hans")), "zh-Hans");
  EXPECT_EQ(fallbackKeyFor(Locale("zh", "", "CN")), "zh-Hant");
  EXPECT_EQ(fallbackKeyFor(Locale("zh")), "zh-Hant");
  EXPECT_EQ(fallbackKeyFor(Locale("pt", "", "BR")), "pt");
  // A system set to zh-CN resolves to zh-Hans first, so its fonts are the Simplified ones.
  const auto resolved = resolveLocale(Locale("zh", "", "CN"), appSupportedLocales());
  EXPECT_EQ(appFontFamilyFallback(resolved).front(), "Microsoft YaHei UI");
}

}  // namespace
}  // namespace dravolin
