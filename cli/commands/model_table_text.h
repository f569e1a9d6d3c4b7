#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace dravolin::cli {

// Human-readable forms of the spec command's JSON, so text and JSON never disagree.
void printSpecEntries(std::ostream& out, const nlohmann::ordered_json& entries);
void printSpecTraits(std::ostream& out, const nlohmann::ordered_json& traits);

}  // namespace dravolin::cli
