#include "core/locale/app_fonts.h"

#include <array>
#include <string_view>

namespace dravolin {
namespace {

struct FallbackRow {
  std::string_view key;
  std::array<std::string_view, 3> families;  // empty entries unused
};

constexpr std::array kFallbackRows{
    FallbackRow{"zh-Hant", {"Microsoft JhengHei UI", "Microsoft JhengHei", ""}},
    FallbackRow{"zh-Hans", {"Microsoft YaHei UI", "Microsoft YaHei", ""}},
    FallbackRow{"ja", {"Yu Gothic UI", "Yu Gothic", "Meiryo UI"}},
    FallbackRow{"ko", {"Malgun Gothic", "", ""}},
};

constexpr std::array<std::string_view, 5> kAlwaysAppended{"Leelawadee UI", "Leelawadee", "Segoe UI", "Segoe UI Symbol",
                                                          "Segoe UI Emoji"};

void appendRow(std::vector<std::string>& families, const FallbackRow& row) {
  for (auto family : row.families) {
    if (!family.empty()) families.emplace_back(family);
  }
}

}  // namespace

std::string appFontFamily(const Locale& locale) {
  if (locale.language() == "th") return "Leelawadee UI";
  if (locale.language() == "vi") return "Segoe UI";
  return "Xolonium";
}

std::string fallbackKeyFor(const Locale& locale) {
  if (locale.language() == "zh") return locale.script() == "Hans" ? "zh-Hans" : "zh-Hant";
  return locale.language();
}

std::vector<std::string> appFontFamilyFallback(const Locale& locale) {
  const auto key = fallbackKeyFor(locale);
  std::vector<std::string> families;
  for (const auto& row : kFallbackRows) {
    if (row.key == key) appendRow(families, row);
  }
  for (const auto& row : kFallbackRows) {
    if (row.key != key) appendRow(families, row);
  }
  families.insert(families.end(), kAlwaysAppended.begin(), kAlwaysAppended.end());
  return families;
}

}  // namespace dravolin
