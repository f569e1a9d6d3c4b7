#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "features/monitors/grouping/monitor_grouping.h"

namespace dravolin {

// The letter name of the k-th monitor, counting from 0: "A" … "Z", "AA" … "ZZ", "AAA" …
std::string monitorAlias(std::size_t index);

// Alias per monitor id, counting over the groups in order and each group's monitors in order.
// An id met twice keeps its later alias.
std::map<std::string, std::string> computeAliasesForGroups(const std::vector<MonitorGroup>& groups);

}  // namespace dravolin
