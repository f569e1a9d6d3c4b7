#include "features/preferences/seed_swatches.h"

#include <cctype>
#include <stdexcept>

#include "core/theme/theme_seeds.h"

namespace dravolin {

StringKey seedTooltipKey(std::string_view seedId) {
  std::string name = "themeColor";
  name += seedId;
  if (!seedId.empty()) {
    name[10] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[10])));
  }
  const auto key = stringKeyFromName(name);
  if (!key) throw std::invalid_argument("no colour name for seed " + std::string(seedId));
  return *key;
}

std::vector<SeedSwatch> seedSwatches(std::string_view selectedId) {
  std::vector<SeedSwatch> swatches;
  for (const auto& option : themeSeedOptions()) {
    swatches.push_back({std::string(option.id), option.color, seedTooltipKey(option.id), option.id == selectedId});
  }
  return swatches;
}

}  // namespace dravolin
