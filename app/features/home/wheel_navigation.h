#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "features/monitors/grouping/monitor_grouping.h"

namespace dravolin {

// A wheel step selects the next stack at most this often, so one flick of a free-spinning
// wheel moves by one stack.
inline constexpr std::chrono::milliseconds kWheelSwitchInterval{180};

// Whether a vertical scroll delta counts as a step: finite and at least half a unit.
bool isWheelStep(double dy);

// The group a wheel step moves the selection to: the neighbour of `selGroup` among the groups
// of its row ordered by desktop x, right for dy > 0 and left for dy < 0, without wrapping.
// None when the step goes nowhere (one group, end of the row, alone in its row, no step).
std::optional<std::size_t> wheelStepTarget(const std::vector<MonitorGroup>& groups,
                                           const std::vector<GridSlot>& slotGrid, std::size_t selGroup, double dy);

}  // namespace dravolin
