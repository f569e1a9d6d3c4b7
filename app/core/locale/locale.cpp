#include "core/locale/locale.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <vector>

#include "core/locale/deprecated_subtags.h"

namespace dravolin {
namespace {

std::string replacementFor(std::span<const DeprecatedSubtag> table, std::string_view code) {
  const auto found = std::lower_bound(table.begin(), table.end(), code,
                                      [](const DeprecatedSubtag& entry, std::string_view key) { return entry.subtag < key; });
  return std::string(found != table.end() && found->subtag == code ? found->preferred : code);
}

bool isAlpha(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string canonicalLanguageCode(std::string_view code) { return replacementFor(deprecatedLanguageSubtags(), code); }

std::string canonicalCountryCode(std::string_view code) { return replacementFor(deprecatedRegionSubtags(), code); }

Locale::Locale(std::string_view language, std::string_view script, std::string_view country)
    : language_(canonicalLanguageCode(language)), script_(script), country_(canonicalCountryCode(country)) {}

std::optional<Locale> Locale::parse(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (!tag.empty()) {
    const auto end = tag.find_first_of("-_");
    parts.push_back(tag.substr(0, end));
    tag = end == std::string_view::npos ? std::string_view{} : tag.substr(end + 1);
  }
  if (parts.empty() || !isAlpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 8) return std::nullopt;

  std::string language(parts[0]);
  std::transform(language.begin(), language.end(), language.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  std::string script;
  std::string country;
  std::size_t next = 1;
  if (next < parts.size() && parts[next].size() == 4 && isAlpha(parts[next])) {
    script = std::string(parts[next++]);
    script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
    std::transform(script.begin() + 1, script.end(), script.begin() + 1,
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  }
  if (next < parts.size() && ((parts[next].size() == 2 && isAlpha(parts[next])) || (parts[next].size() == 3 && isDigits(parts[next])))) {
    country = std::string(parts[next]);
    std::transform(country.begin(), country.end(), country.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  }
  return Locale(language, script, country);
}

std::string Locale::tag() const {
  std::string tag = language_;
  for (const auto* part : {&script_, &country_}) {
    if (!part->empty()) tag += "-" + *part;
  }
  return tag;
}

}  // namespace dravolin
