#include "features/monitors/grouping/duplicate_groups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dravolin {
namespace {

Monitor at(double x, double y, double width, double height) {
  Monitor monitor;
  monitor.position = {x, y};
  monitor.size = {width, height};
  monitor.physicalIndex = 7;  // overwritten
  return monitor;
}

TEST(DuplicateGroups, GroupsFollowFirstAppearanceAndIndexesFollowEnumerationOrder) {
  // The last two have no place on the desktop (a connector no screen shows): each stands alone.
  std::vector<Monitor> monitors{at(0, 0, 1920, 1080), at(1920, 0, 1920, 1080), at(0, 0, 1920, 1080),
                                at(0, 0, 1920, 1200), at(0, 0, 1920, 1080),    at(0, 0, 0, 0),
                                at(0, 0, 0, 0)};
  const auto groups = groupDuplicateMonitors(monitors);
  using Group = std::vector<std::size_t>;
  EXPECT_THAT(groups, ::testing::ElementsAre(Group{0, 2, 4}, Group{1}, Group{3}, Group{5}, Group{6}));

  const std::pair<TopologyMode, int> expected[] = {{TopologyMode::duplicate, 0}, {TopologyMode::extend, 0},
                                                   {TopologyMode::duplicate, 1}, {TopologyMode::extend, 0},
                                                   {TopologyMode::duplicate, 2}, {TopologyMode::extend, 0},
                                                   {TopologyMode::extend, 0}};
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    EXPECT_EQ(monitors[i].topologyMode, expected[i].first) << i;
    EXPECT_EQ(monitors[i].physicalIndex, expected[i].second) << i;
  }
}

}  // namespace
}  // namespace dravolin
