#include "features/monitors/grouping/monitor_grouping.h"

#include <algorithm>
#include <numeric>

namespace dravolin {
namespace {

// Coordinates this close to a slot's first value still belong to it; desktops arranged by
// hand are rarely aligned to the pixel.
constexpr double kSlotTolerance = 20;

bool sameRectangle(const Monitor& a, const Monitor& b) { return a.position == b.position && a.size == b.size; }

}  // namespace

std::vector<int> assignCoordinateSlots(const std::vector<double>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });

  std::vector<int> slots(values.size());
  int slot = -1;
  double anchor = 0;
  for (std::size_t index : order) {
    if (slot < 0 || values[index] - anchor > kSlotTolerance) {
      ++slot;
      anchor = values[index];
    }
    slots[index] = slot;
  }
  return slots;
}

std::vector<GridSlot> computeSlotGrid(const std::vector<MonitorGroup>& groups) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (const auto& group : groups) {
    xs.push_back(group.front().position.x);
    ys.push_back(group.front().position.y);
  }
  const auto columns = assignCoordinateSlots(xs);
  const auto rows = assignCoordinateSlots(ys);
  std::vector<GridSlot> slots;
  for (std::size_t i = 0; i < groups.size(); ++i) slots.push_back({columns[i], rows[i]});
  return slots;
}

std::vector<MonitorGroup> groupMonitors(const std::vector<Monitor>& monitors) {
  std::vector<MonitorGroup> groups;
  for (const auto& monitor : monitors) {
    auto group = std::find_if(groups.begin(), groups.end(), [&monitor](const MonitorGroup& candidate) {
      return sameRectangle(candidate.front(), monitor);
    });
    if (group != groups.end()) {
      group->push_back(monitor);
    } else {
      groups.push_back({monitor});
    }
  }

  const auto slots = computeSlotGrid(groups);
  std::vector<std::size_t> order(groups.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (slots[a].column != slots[b].column) return slots[a].column < slots[b].column;
    if (slots[a].row != slots[b].row) return slots[a].row < slots[b].row;
    return groups[a].front().id < groups[b].front().id;
  });

  std::vector<MonitorGroup> sorted;
  sorted.reserve(groups.size());
  for (std::size_t index : order) {
    auto& group = groups[index];
    std::stable_sort(group.begin(), group.end(), [](const Monitor& a, const Monitor& b) {
      if (a.physicalIndex != b.physicalIndex) return a.physicalIndex < b.physicalIndex;
      return a.id < b.id;
    });
    sorted.push_back(std::move(group));
  }
  return sorted;
}

}  // namespace dravolin
