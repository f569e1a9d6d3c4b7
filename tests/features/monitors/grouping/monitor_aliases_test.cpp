#include "features/monitors/grouping/monitor_aliases.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dravolin {
namespace {

Monitor withId(std::string id) {
  Monitor monitor;
  monitor.id = std::move(id);
  return monitor;
}

TEST(MonitorAlias, CountsInBijectiveBaseTwentySix) {
  struct Case {
    std::size_t index;
    const char* alias;
  };
  for (const auto& [index, alias] :
       {Case{0, "A"}, Case{1, "B"}, Case{25, "Z"}, Case{26, "AA"}, Case{27, "AB"}, Case{51, "AZ"}, Case{52, "BA"},
        Case{701, "ZZ"}, Case{702, "AAA"}, Case{18277, "ZZZ"}, Case{18278, "AAAA"}}) {
    EXPECT_EQ(monitorAlias(index), alias) << index;
  }
}

TEST(ComputeAliasesForGroups, NumbersMonitorsAcrossGroupsInOrder) {
  EXPECT_TRUE(computeAliasesForGroups({}).empty());
  const std::vector<MonitorGroup> groups{{withId("left")}, {withId("clone0"), withId("clone1")}, {withId("right")}};
  EXPECT_EQ(computeAliasesForGroups(groups),
            (std::map<std::string, std::string>{{"left", "A"}, {"clone0", "B"}, {"clone1", "C"}, {"right", "D"}}));

  const std::vector<MonitorGroup> repeated{{withId("x")}, {withId("y")}, {withId("x")}};
  EXPECT_EQ(computeAliasesForGroups(repeated), (std::map<std::string, std::string>{{"x", "C"}, {"y", "B"}}))
      << "a repeated id keeps its later alias";
}

TEST(ComputeAliasesForGroups, GoesPastZ) {
  std::vector<MonitorGroup> groups;
  for (int i = 0; i < 703; ++i) groups.push_back({withId("m" + std::to_string(i))});
  const auto aliases = computeAliasesForGroups(groups);
  EXPECT_EQ(aliases.at("m25"), "Z");
  EXPECT_EQ(aliases.at("m26"), "AA");
  EXPECT_EQ(aliases.at("m701"), "ZZ");
  EXPECT_EQ(aliases.at("m702"), "AAA");
}

}  // namespace
}  // namespace dravolin
