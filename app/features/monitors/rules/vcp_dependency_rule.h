#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/monitors/rules/vcp_condition.h"

namespace dravolin {

// The targets are available while `condition` holds; while it is false they are locked and
// show `reason`, a localization key.
struct VcpDependencyRule {
  std::string id;
  // "vcp_0x16" for an entry, "vcp_0xEC.vcp_0xEC_S0" for a sub-field of a composite entry.
  std::vector<std::string> targets;
  VcpConditionPtr condition;
  std::string reason;
};

// "vcp_0x" and the code in upper-case hexadecimal without leading zeros ("vcp_0x16", "vcp_0x4").
std::string entryTargetKey(int code);

// The key of sub-field `subFieldId` of the composite entry with `code`.
std::string subFieldTargetKey(int code, std::string_view subFieldId);

}  // namespace dravolin
