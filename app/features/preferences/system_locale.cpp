#include "features/preferences/system_locale.h"

#include <cstdlib>

#include "core/locale/supported_locales.h"

namespace dravolin {

Locale systemLocaleFromEnvironment(const std::function<std::optional<std::string_view>(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = variable(name);
    if (!value || value->empty()) continue;
    if (*value == "C" || *value == "POSIX" || value->rfind("C.", 0) == 0) return Locale("en");
    return Locale::parse(*value).value_or(Locale("en"));
  }
  return Locale("en");
}

Locale systemLocaleFromEnvironment() {
  return systemLocaleFromEnvironment([](const char* name) -> std::optional<std::string_view> {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once at start
    return value ? std::optional<std::string_view>(value) : std::nullopt;
  });
}

Locale effectiveAppLocale(const std::optional<Locale>& chosen, const Locale& system) {
  return resolveLocale(chosen ? chosen : std::optional(system), appSupportedLocales());
}

}  // namespace dravolin
