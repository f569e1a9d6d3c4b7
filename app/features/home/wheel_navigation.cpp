#include "features/home/wheel_navigation.h"

#include <algorithm>
#include <cmath>

namespace dravolin {

bool isWheelStep(double dy) { return std::isfinite(dy) && std::abs(dy) >= 0.5; }

double wheelTravel(WheelDelta delta) {
  if (std::isfinite(delta.pixels) && delta.pixels != 0) return -delta.pixels / kWheelPixelsPerStep;
  if (std::isfinite(delta.angle)) return -delta.angle / kWheelAnglePerStep;
  return 0;
}

int WheelGesture::feed(TimePoint now, WheelDelta delta) {
  const double travel = wheelTravel(delta);
  if (travel == 0) return 0;
  const int direction = travel > 0 ? 1 : -1;
  if (!lastEvent_ || now - *lastEvent_ >= kWheelGesturePause || direction != direction_) {
    travel_ = 0;
    direction_ = direction;
    spent_ = false;
  }
  lastEvent_ = now;
  if (spent_) return 0;
  // Travel during the wait after a switch is dropped rather than saved up for later.
  if (lastSwitch_ && now - *lastSwitch_ < kWheelSwitchInterval) return 0;
  travel_ += travel;
  // A hair under one step still counts, so fractions that should sum to a step always do.
  return std::abs(travel_) >= 1 - 1e-9 ? direction_ : 0;
}

void WheelGesture::stepped(TimePoint now) {
  spent_ = true;
  lastSwitch_ = now;
  lastEvent_ = now;
}

std::optional<std::size_t> wheelStepTarget(const std::vector<MonitorGroup>& groups,
                                           const std::vector<GridSlot>& slotGrid, std::size_t selGroup, double dy) {
  if (groups.size() <= 1 || !isWheelStep(dy) || selGroup >= slotGrid.size()) return std::nullopt;
  const int row = slotGrid[selGroup].row;
  std::vector<std::size_t> inRow;
  for (std::size_t i = 0; i < groups.size() && i < slotGrid.size(); ++i) {
    if (slotGrid[i].row == row && !groups[i].empty()) inRow.push_back(i);
  }
  std::ranges::stable_sort(inRow, [&](std::size_t a, std::size_t b) {
    return groups[a].front().position.x < groups[b].front().position.x;
  });
  const auto here = std::ranges::find(inRow, selGroup);
  if (inRow.size() <= 1 || here == inRow.end()) return std::nullopt;
  const auto place = here - inRow.begin();
  const auto last = static_cast<std::ptrdiff_t>(inRow.size()) - 1;
  const auto target = std::clamp<std::ptrdiff_t>(place + (dy > 0 ? 1 : -1), 0, last);
  if (target == place) return std::nullopt;
  return inRow[static_cast<std::size_t>(target)];
}

}  // namespace dravolin
