#pragma once

#include <string>
#include <vector>

#include "core/locale/locale.h"

namespace dravolin {

// The interface font for a language: Thai and Vietnamese need system fonts with their
// diacritics; everything else uses the bundled Xolonium.
std::string appFontFamily(const Locale& locale);

// Which row of the CJK fallback table suits the locale best ("zh-Hans", "zh-Hant", "ja", ...).
std::string fallbackKeyFor(const Locale& locale);

// Fallback families: the locale's own CJK fonts first, then the other CJK rows, then the
// Thai and the Segoe groups, so every script in the catalogue finds a glyph.
std::vector<std::string> appFontFamilyFallback(const Locale& locale);

}  // namespace dravolin
