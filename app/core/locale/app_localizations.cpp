#include "core/locale/app_localizations.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "core/locale/locale_catalogues.h"

namespace dravolin {
namespace {

constexpr std::array<std::string_view, kStringKeyCount> kKeyNames{
#define DRAVOLIN_NAME_ENTRY(name) #name,
    DRAVOLIN_STRING_KEYS(DRAVOLIN_NAME_ENTRY)
#undef DRAVOLIN_NAME_ENTRY
};

constexpr std::array<std::string_view, 24> kLanguagesWithCatalogue{"bg", "cs", "de", "en", "es", "fi", "fr", "hr",
                                                                   "hu", "id", "it", "ja", "ko", "nl", "pl", "pt",
                                                                   "ro", "ru", "sv", "th", "tr", "uk", "vi", "zh"};

std::string substituteCategory(const std::string& text, std::string_view category) {
  static constexpr std::string_view kPlaceholder = "{category}";
  std::string result;
  std::size_t from = 0;
  for (auto at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, from)) {
    result.append(text, from, at - from).append(category);
    from = at + kPlaceholder.size();
  }
  return result.append(text, from);
}

// Catalogue tags to load, base first: a refinement holds only what differs from its base.
std::vector<std::string> catalogueChain(const Locale& locale) {
  const auto& language = locale.language();
  if (language == "zh" && locale.script() == "Hans") return {"zh", "zh-Hans"};
  if (language == "pt" && locale.country() == "BR") return {"pt", "pt-BR"};
  return {language};
}

AppLocalizations buildLocalizations(const std::vector<std::string>& chain) {
  AppLocalizations::Texts texts;
  for (const auto& tag : chain) {
    const auto catalogue = localeCatalogue(tag);
    if (!catalogue) throw std::invalid_argument("no string catalogue for locale " + tag);
    for (const auto& [name, text] : catalogue->items()) {
      if (const auto key = stringKeyFromName(name)) texts[static_cast<std::size_t>(*key)] = text.get<std::string>();
    }
  }
  return AppLocalizations(chain.back(), std::move(texts));
}

}  // namespace

std::string_view stringKeyName(StringKey key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<StringKey> stringKeyFromName(std::string_view name) {
  const auto found = std::find(kKeyNames.begin(), kKeyNames.end(), name);
  if (found == kKeyNames.end()) return std::nullopt;
  return static_cast<StringKey>(found - kKeyNames.begin());
}

std::string AppLocalizations::confirmResetTitle(std::string_view category) const {
  return substituteCategory(text(StringKey::confirmResetTitle), category);
}

std::string AppLocalizations::confirmResetMessage(std::string_view category) const {
  return substituteCategory(text(StringKey::confirmResetMessage), category);
}

bool isSupportedLocale(const Locale& locale) {
  return std::find(kLanguagesWithCatalogue.begin(), kLanguagesWithCatalogue.end(), locale.language()) !=
         kLanguagesWithCatalogue.end();
}

const AppLocalizations& lookupAppLocalizations(const Locale& locale) {
  if (!isSupportedLocale(locale)) throw std::invalid_argument("unsupported locale " + locale.tag());
  // Built once per catalogue chain and kept: screens hold references for their lifetime.
  static std::mutex mutex;
  static std::map<std::vector<std::string>, AppLocalizations> built;
  const auto chain = catalogueChain(locale);
  std::lock_guard lock(mutex);
  auto found = built.find(chain);
  if (found == built.end()) found = built.emplace(chain, buildLocalizations(chain)).first;
  return found->second;
}

}  // namespace dravolin
