#pragma once

#include <cstddef>
#include <vector>

#include "features/monitors/grouping/card_slot.h"
#include "features/monitors/grouping/monitor_grouping.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

struct CardEntry {
  Monitor monitor;
  CardSlot slot;
};

// One entry per monitor, group by group: column and row relative to the selected group, and
// the depth in its stack. The selected member is in front of its stack with the others
// behind it in cyclic order; every other stack shows its first member in front. A selected
// group outside `slotGrid` counts as none selected, centred on the origin.
std::vector<CardEntry> layoutCards(const std::vector<MonitorGroup>& groups, const std::vector<GridSlot>& slotGrid,
                                   std::size_t selGroup, std::size_t selMember);

// Back to front: farthest stacks (|column| + |row|) first, deeper cards first within the same
// distance; the list order decides ties, so the selected card comes last.
void sortForPainting(std::vector<CardEntry>& cards);

}  // namespace dravolin
