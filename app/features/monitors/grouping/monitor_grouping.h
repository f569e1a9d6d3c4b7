#pragma once

#include <vector>

#include "features/monitors/model/monitor.h"

namespace dravolin {

// Monitors showing exactly the same desktop rectangle (a cloned desktop); never empty.
using MonitorGroup = std::vector<Monitor>;

// A place in the coarse grid of the desktop layout.
struct GridSlot {
  int column = 0;
  int row = 0;
  friend bool operator==(const GridSlot&, const GridSlot&) = default;
};

// Groups monitors by rectangle and orders the groups as the scene lays them out: by column,
// row, then the first monitor's id; within a group by physical index, then id.
std::vector<MonitorGroup> groupMonitors(const std::vector<Monitor>& monitors);

// One slot per group from the position of its first monitor.
std::vector<GridSlot> computeSlotGrid(const std::vector<MonitorGroup>& groups);

// Clusters coordinates into slot indexes 0, 1, …: a value more than 20 pixels beyond the
// first value of the current slot opens the next slot. Results are in input order.
std::vector<int> assignCoordinateSlots(const std::vector<double>& values);

}  // namespace dravolin
