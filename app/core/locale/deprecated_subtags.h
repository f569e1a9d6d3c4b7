#pragma once

#include <span>
#include <string_view>

namespace dravolin {

struct DeprecatedSubtag {
  std::string_view subtag;
  std::string_view preferred;
};

// Both tables are sorted by `subtag`.
std::span<const DeprecatedSubtag> deprecatedLanguageSubtags();
std::span<const DeprecatedSubtag> deprecatedRegionSubtags();

}  // namespace dravolin
