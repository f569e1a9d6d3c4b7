#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// A language with optional script and country. Codes are kept in canonical form: deprecated
// language and country codes become their current ones on construction ("iw" → "he",
// "BU" → "MM"), so comparisons see "iw" and "he" as the same language.
class Locale {
 public:
  Locale() : Locale("en") {}
  explicit Locale(std::string_view language, std::string_view script = {}, std::string_view country = {});

  // Parses "de", "zh-Hant", "pt_BR", "sr-Latn-RS", "de_AT.UTF-8" (encoding and variants are
  // ignored); nullopt when there is no language code.
  static std::optional<Locale> parse(std::string_view tag);

  [[nodiscard]] const std::string& language() const { return language_; }
  [[nodiscard]] const std::string& script() const { return script_; }
  [[nodiscard]] const std::string& country() const { return country_; }
  // The codes joined with "-": "zh-Hant", "pt-BR".
  [[nodiscard]] std::string tag() const;

  friend bool operator==(const Locale&, const Locale&) = default;

 private:
  std::string language_;
  std::string script_;
  std::string country_;
};

std::string canonicalLanguageCode(std::string_view code);
std::string canonicalCountryCode(std::string_view code);

}  // namespace dravolin
