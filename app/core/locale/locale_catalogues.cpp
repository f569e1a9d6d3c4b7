#include "core/locale/locale_catalogues.h"

#include <span>

#include "core/embedded_text.h"

namespace dravolin {

std::span<const EmbeddedText> embeddedLocaleCatalogues();

std::optional<nlohmann::json> localeCatalogue(std::string_view tag) {
  for (const auto& catalogue : embeddedLocaleCatalogues()) {
    if (catalogue.name == tag) return nlohmann::json::parse(catalogue.content);
  }
  return std::nullopt;
}

std::vector<std::string_view> localeCatalogueTags() {
  std::vector<std::string_view> tags;
  for (const auto& catalogue : embeddedLocaleCatalogues()) tags.push_back(catalogue.name);
  return tags;
}

}  // namespace dravolin
