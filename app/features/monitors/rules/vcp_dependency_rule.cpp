#include "features/monitors/rules/vcp_dependency_rule.h"

#include <cstdio>

namespace dravolin {

std::string entryTargetKey(int code) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(code));
  return std::string("vcp_0x") + digits;
}

std::string subFieldTargetKey(int code, std::string_view subFieldId) {
  return entryTargetKey(code).append(".").append(subFieldId);
}

}  // namespace dravolin
