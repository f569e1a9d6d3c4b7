#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/locale/app_localizations.h"
#include "core/theme/argb.h"

namespace dravolin {

// One colour square of the theme card.
struct SeedSwatch {
  std::string id;
  Argb color = 0;
  StringKey tooltip = StringKey::themeColorIndigo;  // the colour's localized name
  bool selected = false;
  friend bool operator==(const SeedSwatch&, const SeedSwatch&) = default;
};

// The tooltip key of a seed: "themeColor" and the id with its first letter in upper case.
StringKey seedTooltipKey(std::string_view seedId);

// The fourteen seeds in their order; the one whose id equals `selectedId` exactly is marked
// (none when the stored id is unknown).
std::vector<SeedSwatch> seedSwatches(std::string_view selectedId);

}  // namespace dravolin
