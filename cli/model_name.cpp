#include "cli/model_name.h"

#include <algorithm>
#include <cctype>

#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin::cli {
namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string canonicalModelName(std::string_view model) {
  const auto wanted = trimmed(model);
  for (const auto* spec : kVcpSpecRegistry()) {
    for (const auto& match : spec->matches) {
      if (equalIgnoringCase(match.manufacturerId, kModelMaker) && equalIgnoringCase(match.model, wanted)) return match.model;
    }
  }
  return std::string(model);
}

}  // namespace dravolin::cli
