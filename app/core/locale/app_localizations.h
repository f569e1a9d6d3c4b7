#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/locale/locale.h"
#include "core/locale/string_keys.h"

namespace dravolin {

enum class StringKey {
#define DRAVOLIN_ENUM_ENTRY(name) name,
  DRAVOLIN_STRING_KEYS(DRAVOLIN_ENUM_ENTRY)
#undef DRAVOLIN_ENUM_ENTRY
};

inline constexpr std::size_t kStringKeyCount = 0
#define DRAVOLIN_COUNT_ENTRY(name) +1
    DRAVOLIN_STRING_KEYS(DRAVOLIN_COUNT_ENTRY)
#undef DRAVOLIN_COUNT_ENTRY
    ;

std::string_view stringKeyName(StringKey key);
std::optional<StringKey> stringKeyFromName(std::string_view name);

// The interface texts of one language, one per key.
class AppLocalizations {
 public:
  using Texts = std::array<std::string, kStringKeyCount>;

  AppLocalizations(std::string localeTag, Texts texts) : localeTag_(std::move(localeTag)), texts_(std::move(texts)) {}

  // The catalogue the texts came from ("de", "zh-Hans").
  [[nodiscard]] const std::string& localeTag() const { return localeTag_; }
  [[nodiscard]] const std::string& text(StringKey key) const { return texts_[static_cast<std::size_t>(key)]; }

#define DRAVOLIN_ACCESSOR(name) \
  [[nodiscard]] const std::string& name() const { return text(StringKey::name); }
  DRAVOLIN_PLAIN_STRING_KEYS(DRAVOLIN_ACCESSOR)
#undef DRAVOLIN_ACCESSOR

  // `category` is the display name of a group of settings, placed where the language needs it.
  [[nodiscard]] std::string confirmResetTitle(std::string_view category) const;
  [[nodiscard]] std::string confirmResetMessage(std::string_view category) const;

 private:
  std::string localeTag_;
  Texts texts_;
};

// Whether a string set exists for the locale's language.
bool isSupportedLocale(const Locale& locale);

// The string set for a locale: Simplified or Traditional Chinese by script, Brazilian
// Portuguese for pt-BR, otherwise by language. Throws std::invalid_argument for a language
// without a catalogue.
const AppLocalizations& lookupAppLocalizations(const Locale& locale);

}  // namespace dravolin
