#include "features/monitors/grouping/monitor_aliases.h"

namespace dravolin {

std::string monitorAlias(std::size_t index) {
  // Bijective base 26: there is no zero digit, so "AA" follows "Z".
  std::string alias;
  for (;;) {
    alias.insert(alias.begin(), static_cast<char>('A' + index % 26));
    if (index / 26 < 1) break;
    index = index / 26 - 1;
  }
  return alias;
}

std::map<std::string, std::string> computeAliasesForGroups(const std::vector<MonitorGroup>& groups) {
  std::map<std::string, std::string> aliases;
  std::size_t counter = 0;
  for (const auto& group : groups) {
    for (const auto& monitor : group) aliases[monitor.id] = monitorAlias(counter++);
  }
  return aliases;
}

}  // namespace dravolin
