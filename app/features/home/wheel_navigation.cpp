#include "features/home/wheel_navigation.h"

#include <algorithm>
#include <cmath>

namespace dravolin {

bool isWheelStep(double dy) { return std::isfinite(dy) && std::abs(dy) >= 0.5; }

double wheelScrollDelta(WheelDelta delta) {
  if (std::isfinite(delta.pixels) && delta.pixels != 0) return -delta.pixels;
  if (std::isfinite(delta.angle)) return -delta.angle / 120 * kWheelPixelsPerNotch;
  return 0;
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
