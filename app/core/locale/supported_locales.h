#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/locale/locale.h"

namespace dravolin {

// The 26 interface languages, in the order of the language menu; the order also decides
// which locale wins in resolveLocale.
std::span<const Locale> appSupportedLocales();

// Maps a requested locale (the user's choice, or the system's) onto one of `supported`.
Locale resolveLocale(const std::optional<Locale>& requested, std::span<const Locale> supported);

// The locale's own name for itself ("Deutsch", "日本語"); its tag when it has none.
std::string localeDisplayName(const Locale& locale);

}  // namespace dravolin
