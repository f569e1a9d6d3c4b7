#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "features/monitors/grouping/monitor_grouping.h"

namespace dravolin {

struct SelectedLocation {
  std::size_t group = 0;
  std::size_t member = 0;
  friend bool operator==(const SelectedLocation&, const SelectedLocation&) = default;
};

// The first group holding a monitor with `id`, and that monitor's place in it; (0, 0) when
// `id` is none or in no group.
SelectedLocation locateSelected(const std::vector<MonitorGroup>& groups, const std::optional<std::string>& id);

}  // namespace dravolin
