#include "features/home/locate_selected.h"

namespace dravolin {

SelectedLocation locateSelected(const std::vector<MonitorGroup>& groups, const std::optional<std::string>& id) {
  if (!id) return {};
  for (std::size_t group = 0; group < groups.size(); ++group) {
    for (std::size_t member = 0; member < groups[group].size(); ++member) {
      if (groups[group][member].id == *id) return {group, member};
    }
  }
  return {};
}

}  // namespace dravolin
