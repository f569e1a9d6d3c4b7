#pragma once

#include <vector>

#include "features/monitors/rules/vcp_dependency_rule.h"

namespace dravolin {

// The global, ordered rule list, the same for every model; models differ only through their
// traits (lock table, HDR-locked codes, HDR gate, mutual exclusions). When several rules lock
// a target, the first in this order gives the reason. Built once on first use.
const std::vector<VcpDependencyRule>& kVcpDependencyRules();

}  // namespace dravolin
