#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/grouping/monitor_grouping.h"

namespace dravolin {

// Wheel steps select another stack at most this often, even when the direction turns, so a
// spinning wheel walks the row one stack at a time and a jittery reversal cannot bounce the
// selection back and forth.
inline constexpr std::chrono::milliseconds kWheelSwitchInterval{180};

// The scroll distance of one wheel notch (120 eighths of a degree) in logical pixels: three
// lines of 20 pixels, the desktop's usual scroll.
inline constexpr double kWheelPixelsPerNotch = 60;

// One vertical scroll event as the pointer device reports it: the wheel's angle in eighths of a
// degree and, where the device scrolls by pixels (touchpads, some fine-grained wheels), the
// pixel distance, else 0. Negative is towards the user.
struct WheelDelta {
  double angle = 0;
  double pixels = 0;
};

// The event's scroll distance in logical pixels, positive towards the user (the next stack to
// the right). Pixels win when the device gives them: they follow the finger, while its angle is
// synthesised.
double wheelScrollDelta(WheelDelta delta);

// Whether a vertical scroll delta counts as a step: finite and at least half a unit.
bool isWheelStep(double dy);

// The group a wheel step moves the selection to: the neighbour of `selGroup` among the groups
// of its row ordered by desktop x, right for dy > 0 and left for dy < 0, without wrapping.
// None when the step goes nowhere (one group, end of the row, alone in its row, no step).
std::optional<std::size_t> wheelStepTarget(const std::vector<MonitorGroup>& groups,
                                           const std::vector<GridSlot>& slotGrid, std::size_t selGroup, double dy);

}  // namespace dravolin
