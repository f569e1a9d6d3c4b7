#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace dravolin {

// The catalogue compiled from app/l10n/<tag>.json (key → text), or nullopt when there is none.
std::optional<nlohmann::json> localeCatalogue(std::string_view tag);

// Tags of every compiled catalogue.
std::vector<std::string_view> localeCatalogueTags();

}  // namespace dravolin
