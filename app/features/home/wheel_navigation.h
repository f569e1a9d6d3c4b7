#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/grouping/monitor_grouping.h"

namespace dravolin {

// Wheel steps select another stack at most this often, even when the direction turns, so a
// jittery reversal cannot bounce the selection back and forth.
inline constexpr std::chrono::milliseconds kWheelSwitchInterval{180};

// Scroll travel worth one step: one notch of a wheel (120 eighths of a degree), or a short
// deliberate touchpad swipe.
inline constexpr double kWheelAnglePerStep = 120;
inline constexpr double kWheelPixelsPerStep = 100;
// Scroll events further apart than this belong to separate gestures. Touchpads and
// free-spinning wheels report far more often, so their momentum stays one gesture.
inline constexpr std::chrono::milliseconds kWheelGesturePause{150};

// One vertical scroll event as the pointer device reports it: the wheel's angle in eighths of a
// degree and, where the device scrolls by pixels (touchpads, some fine-grained wheels), the
// pixel distance, else 0. Negative is towards the user.
struct WheelDelta {
  double angle = 0;
  double pixels = 0;
};

// The event's travel in steps, positive towards the user (the next stack to the right). Pixels
// win when the device gives them: they follow the finger, while its angle is synthesised.
double wheelTravel(WheelDelta delta);

// Turns a stream of scroll events into stack steps. Travel adds up within a gesture until it
// reaches one step; a gesture ends at a pause or when the direction turns, and it takes at
// most one step, so neither a long swipe nor a touchpad's momentum runs through the row.
class WheelGesture {
 public:
  // +1 (right) or -1 (left) when this event completes a step the gesture may still take, else 0.
  int feed(TimePoint now, WheelDelta delta);
  // The step was taken and shown at `now`: the rest of the gesture is absorbed, however long
  // showing it took, and the next one waits for kWheelSwitchInterval.
  void stepped(TimePoint now);

 private:
  double travel_ = 0;
  int direction_ = 0;
  bool spent_ = false;
  std::optional<TimePoint> lastEvent_;
  // None before the first switch: the first step is never held back.
  std::optional<TimePoint> lastSwitch_;
};

// Whether a vertical scroll delta counts as a step: finite and at least half a unit.
bool isWheelStep(double dy);

// The group a wheel step moves the selection to: the neighbour of `selGroup` among the groups
// of its row ordered by desktop x, right for dy > 0 and left for dy < 0, without wrapping.
// None when the step goes nowhere (one group, end of the row, alone in its row, no step).
std::optional<std::size_t> wheelStepTarget(const std::vector<MonitorGroup>& groups,
                                           const std::vector<GridSlot>& slotGrid, std::size_t selGroup, double dy);

}  // namespace dravolin
