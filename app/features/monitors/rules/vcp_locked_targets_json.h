#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "features/monitors/rules/vcp_locked_targets.h"

namespace dravolin {

// {"model": ..., "locked": [{"target": ..., "ruleId": ..., "reason": ..., "reasonText": ...}]}
nlohmann::ordered_json lockedTargetsToJson(std::string_view model, const std::vector<VcpLockedTarget>& locked);

}  // namespace dravolin
