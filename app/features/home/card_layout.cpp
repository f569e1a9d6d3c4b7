#include "features/home/card_layout.h"

#include <algorithm>
#include <cmath>

namespace dravolin {

std::vector<CardEntry> layoutCards(const std::vector<MonitorGroup>& groups, const std::vector<GridSlot>& slotGrid,
                                   std::size_t selGroup, std::size_t selMember) {
  const bool hasSelectedSlot = selGroup < slotGrid.size();
  const GridSlot origin = hasSelectedSlot ? slotGrid[selGroup] : GridSlot{};
  std::vector<CardEntry> cards;
  for (std::size_t i = 0; i < groups.size() && i < slotGrid.size(); ++i) {
    const MonitorGroup& group = groups[i];
    const std::size_t n = group.size();
    const std::size_t front = hasSelectedSlot && i == selGroup ? selMember % std::max<std::size_t>(n, 1) : 0;
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t depth = (j + n - front) % n;
      cards.push_back({group[j], CardSlot{static_cast<double>(slotGrid[i].column - origin.column),
                                          static_cast<double>(slotGrid[i].row - origin.row),
                                          static_cast<double>(depth)}});
    }
  }
  return cards;
}

void sortForPainting(std::vector<CardEntry>& cards) {
  const auto distance = [](const CardSlot& slot) { return std::abs(slot.column) + std::abs(slot.row); };
  std::ranges::stable_sort(cards, [&](const CardEntry& a, const CardEntry& b) {
    const double da = distance(a.slot);
    const double db = distance(b.slot);
    if (da != db) return da > db;
    return a.slot.depth > b.slot.depth;
  });
}

}  // namespace dravolin
