#include "features/monitors/grouping/duplicate_groups.h"

#include <map>
#include <tuple>

namespace dravolin {

std::vector<std::vector<std::size_t>> groupDuplicateMonitors(std::vector<Monitor>& monitors) {
  using Rectangle = std::tuple<double, double, double, double>;
  std::map<Rectangle, std::size_t> groupOf;
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const auto& monitor = monitors[i];
    if (monitor.size.width <= 0 || monitor.size.height <= 0) {
      groups.push_back({i});
      continue;
    }
    const Rectangle rectangle{monitor.position.x, monitor.position.y, monitor.size.width, monitor.size.height};
    const auto [found, added] = groupOf.emplace(rectangle, groups.size());
    if (added) groups.emplace_back();
    groups[found->second].push_back(i);
  }
  for (const auto& group : groups) {
    for (std::size_t k = 0; k < group.size(); ++k) {
      auto& monitor = monitors[group[k]];
      monitor.topologyMode = group.size() > 1 ? TopologyMode::duplicate : TopologyMode::extend;
      monitor.physicalIndex = static_cast<int>(k);
    }
  }
  return groups;
}

}  // namespace dravolin
