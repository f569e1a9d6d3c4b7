#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The monitor's OSD language as the chip shows it: the current language's own name, and the
// menu of the others. `options` are the visible choices.
struct LanguageChoice {
  std::string current;  // the option's label, or "0x1F" for a value no option has
  std::vector<VcpOption> others;
  friend bool operator==(const LanguageChoice&, const LanguageChoice&) = default;
};

LanguageChoice languageChoice(const std::vector<VcpOption>& options, std::uint32_t value);

}  // namespace dravolin
