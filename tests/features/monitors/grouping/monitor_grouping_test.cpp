/*
 * Checks how monitors turn into grid slots and groups. The tests go from numbers on one axis,
 * through the slot of each group, to the complete grouping, and end with CardSlot as a key in
 * hashed sets. Monitors come from at() and groupings are flattened by layout(), so an expected
 * order reads as one string.
 */
#include "features/monitors/grouping/monitor_grouping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "features/monitors/grouping/card_slot.h"

namespace dravolin {
namespace {

// Monitors built with the defaults agree in size and physical index, so they differ just in the id
// and position a test spells out.
Monitor at(std::string id, double x, double y, double width = 1920, double height = 1080, int physicalIndex = 0) {
  Monitor monitor;
  monitor.id = std::move(id);
  monitor.position = {x, y};
  monitor.size = {width, height};
  monitor.physicalIndex = physicalIndex;
  return monitor;
}

// "A,B|C" for groups [A, B] and [C].
std::string layout(const std::vector<MonitorGroup>& groups) {
  std::string text;
  for (const auto& group : groups) {
    if (!text.empty()) text += "|";
    for (std::size_t i = 0; i < group.size(); ++i) text += (i > 0 ? "," : "") + group[i].id;
  }
  return text;
}

TEST(AssignCoordinateSlots, ClustersFromTheFirstValueOfEachSlot) {
  struct Case {
    std::vector<double> values;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {{}, {}},
      {{0, 15, 30}, {0, 0, 1}},  // measured from the anchor 0, not from 15
      {{0, 15, 30, 31}, {0, 0, 1, 1}},
      {{31, 0, 30, 15}, {1, 0, 1, 0}},  // results come back in input order
      {{0, 20, 21}, {0, 0, 1}},         // exactly 20 stays, 21 moves on
      {{2560, 0, -1920}, {2, 1, 0}},
      {{5, 5, 5}, {0, 0, 0}},
      {{0, 21, 42, 63}, {0, 1, 2, 3}},
  };
  for (const auto& [values, slots] : cases) EXPECT_EQ(assignCoordinateSlots(values), slots);
}

TEST(ComputeSlotGrid, UsesEachGroupsFirstMonitor) {
  // Columns come from x = 0, 2560, 0 and rows from y = 0, 10, 1080; 10 is within 20 of 0 and stays
  // in row 0. The monitor at 9999 is second in its group and adds no slot.
  const std::vector<MonitorGroup> groups{
      {at("L", 0, 0)}, {at("R", 2560, 10)}, {at("Below", 0, 1080), at("x", 9999, 9999)}};
  EXPECT_EQ(computeSlotGrid(groups), (std::vector<GridSlot>{{0, 0}, {1, 0}, {0, 1}}));
  // y = 21 is just past the tolerance of 20, so R moves to row 1.
  EXPECT_EQ(computeSlotGrid(std::vector<MonitorGroup>{{at("L", 0, 0)}, {at("R", 2560, 21)}}),
            (std::vector<GridSlot>{{0, 0}, {1, 1}}));
}

TEST(GroupMonitors, OrdersGroupsByColumnThenRowThenId) {
  struct Case {
    std::vector<Monitor> monitors;
    std::string expected;
  };
  // The y values 0, 500 and 1080 give rows 0, 1 and 2, yet "lower" at (0, 2) precedes "side" at
  // (1, 1) because the column counts first. Sharing a slot merges nothing: x0 and x15 stay
  // separate groups.
  const Case cases[] = {
      {{}, ""},
      {{at("right", 2560, 0), at("left", 0, 0)}, "left|right"},
      {{at("lower", 0, 1080), at("upper", 0, 0), at("side", 1920, 500)}, "upper|lower|side"},
      {{at("b", 0, 0), at("a", 10, 10)}, "a|b"},  // both in slot (0, 0): the id decides
      {{at("x15", 15, 0), at("x31", 31, 0), at("x0", 0, 0), at("x30", 30, 0)}, "x0|x15|x30|x31"},
  };
  for (const auto& [monitors, expected] : cases) EXPECT_EQ(layout(groupMonitors(monitors)), expected);
}

TEST(GroupMonitors, StacksClonesByPhysicalIndexThenId) {
  const std::vector<Monitor> monitors{
      at("clone-z", 0, 0, 1920, 1080, 0),  at("other", 1920, 0),
      at("clone-b", 0, 0, 1920, 1080, 1),  at("clone-a", 0, 0, 1920, 1080, 1),
      at("same-corner", 0, 0, 2560, 1440),
  };
  // clone-z leads through its index 0 although its id sorts last; clone-a and clone-b tie at 1 and
  // go by id.
  const auto groups = groupMonitors(monitors);
  EXPECT_EQ(layout(groups), "clone-z,clone-a,clone-b|same-corner|other")
      << "a different size at the same corner is a group of its own";
}

TEST(CardSlot, ComparesNumericallyAndHashesEqualSlotsAlike) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ((CardSlot{1, -2, 0}), (CardSlot{1, -2, 0}));
  EXPECT_EQ((CardSlot{0.0, 0, 0}), (CardSlot{-0.0, 0, 0}));
  EXPECT_NE((CardSlot{1, 0, 0}), (CardSlot{1, 0, 1}));
  EXPECT_NE((CardSlot{nan, 0, 0}), (CardSlot{nan, 0, 0}));

  const std::hash<CardSlot> hash;
  // Equal keys must hash alike, or a hashed set could hold both zeros.
  EXPECT_EQ(hash(CardSlot{0.0, -0.0, 0}), hash(CardSlot{-0.0, 0.0, 0}));
  std::unordered_set<CardSlot> slots{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.0, 0, 0}};
  // Five keys go in, but {-0.0, 0, 0} equals {0, 0, 0}, so four remain.
  EXPECT_EQ(slots.size(), 4U);
  EXPECT_EQ(slots.count(CardSlot{0, 1, 0}), 1U);
}

}  // namespace
}  // namespace dravolin
