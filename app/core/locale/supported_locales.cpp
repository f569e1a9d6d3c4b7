#include "core/locale/supported_locales.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace dravolin {
namespace {

// The supported locales in menu order, each with its own name for itself.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kLocaleNames{{
    {"en", "English"},        {"zh-Hant", "繁體中文"}, {"zh-Hans", "简体中文"},
    {"ja", "日本語"},         {"ko", "한국어"},        {"ru", "Русский"},
    {"de", "Deutsch"},        {"fr", "Français"},      {"es", "Español"},
    {"it", "Italiano"},       {"nl", "Nederlands"},    {"fi", "Suomi"},
    {"pt", "Português"},      {"pt-BR", "Português (Brasil)"},
    {"pl", "Polski"},         {"tr", "Türkçe"},        {"cs", "Čeština"},
    {"hu", "Magyar"},         {"bg", "Български"},     {"ro", "Română"},
    {"hr", "Hrvatski"},       {"th", "ไทย"},           {"id", "Bahasa Indonesia"},
    {"sv", "Svenska"},        {"vi", "Tiếng Việt"},    {"uk", "Українська"},
}};

const Locale* findByTag(std::span<const Locale> supported, std::string_view tag) {
  const auto found = std::find_if(supported.begin(), supported.end(), [tag](const Locale& locale) { return locale.tag() == tag; });
  return found == supported.end() ? nullptr : &*found;
}

Locale resolveChinese(const Locale& requested, std::span<const Locale> supported) {
  const auto& country = requested.country();
  // Only the script decides between the two when one is given; zh-Hant-CN is Simplified
  // because the country test below is reached only for "not Hans".
  const bool simplified = requested.script() == "Hans" || country == "CN" || country == "SG" || country == "MY";
  if (const auto* match = findByTag(supported, simplified ? "zh-Hans" : "zh-Hant")) return *match;
  return Locale("en");
}

}  // namespace

std::span<const Locale> appSupportedLocales() {
  static const std::vector<Locale> kLocales = [] {
    std::vector<Locale> locales;
    for (const auto& [tag, name] : kLocaleNames) locales.push_back(*Locale::parse(tag));
    return locales;
  }();
  return kLocales;
}

Locale resolveLocale(const std::optional<Locale>& requested, std::span<const Locale> supported) {
  if (!requested) return Locale("en");
  if (const auto exact = std::find(supported.begin(), supported.end(), *requested); exact != supported.end()) return *exact;
  if (requested->language() == "zh") return resolveChinese(*requested, supported);
  const auto sameLanguage = std::find_if(supported.begin(), supported.end(),
                                         [&](const Locale& locale) { return locale.language() == requested->language(); });
  return sameLanguage != supported.end() ? *sameLanguage : Locale("en");
}

std::string localeDisplayName(const Locale& locale) {
  const auto tag = locale.tag();
  for (const auto& [knownTag, name] : kLocaleNames) {
    if (knownTag == tag) return std::string(name);
  }
  return tag;
}

}  // namespace dravolin
