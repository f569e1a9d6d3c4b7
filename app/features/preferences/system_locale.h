#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/locale/locale.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"

namespace dravolin {

// The operating system's current locale. The interface layer overrides the provider with the
// toolkit's view of it and reports changes; without that, the POSIX locale variables decide.
class SystemLocale {
 public:
  explicit SystemLocale(Locale initial) : locale_(std::move(initial)) {}

  [[nodiscard]] const Locale& state() const { return locale_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const Locale&)> listener) {
    return locale_.subscribe(std::move(listener));
  }
  void set(Locale locale) { locale_.set(std::move(locale)); }

 private:
  Observable<Locale> locale_;
};

// The locale the POSIX variables name, looked up as the C library does (LC_ALL, then
// LC_MESSAGES, then LANG; empty ones are skipped); English for "C", "POSIX" or nothing.
Locale systemLocaleFromEnvironment(const std::function<std::optional<std::string_view>(const char*)>& variable);
Locale systemLocaleFromEnvironment();

inline const Provider<SystemLocale> systemLocaleProvider{
    "systemLocaleProvider", [](ProviderContainer&) { return std::make_shared<SystemLocale>(systemLocaleFromEnvironment()); }};

// The supported locale the interface speaks: the chosen one, or the system's, resolved
// against the supported languages.
Locale effectiveAppLocale(const std::optional<Locale>& chosen, const Locale& system);

}  // namespace dravolin
