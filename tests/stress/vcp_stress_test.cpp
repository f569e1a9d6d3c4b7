#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "stress_options.h"
#include "vcp_stress_run.h"

namespace dravolin::stress {
namespace {

struct Scenario {
  std::string name;
  std::uint32_t seed = 0;
  std::size_t operations = 0;
  std::array<int, kStressActionCount> weights{};
  bool expectTimeouts = false;  // the mix hangs the Dell monitor often enough to hit the worker limit
};

// Weights in StressAction order: toggleRow, changeValue, rawRead, rawCancel, invalidate,
// delayedCodes, delayedAll, newMonitorList, specialWrite, fault.
const Scenario kScenarios[] = {
    {"MixedTraffic", 20240611, 2000, StressConfig{}.weights, true},
    {"ScreensComingAndGoing", 7, 2000, {40, 12, 18, 20, 3, 2, 1, 2, 1, 1}, false},
    {"HangsAndFaults", 4242, 1500, {14, 14, 30, 8, 3, 2, 1, 1, 5, 22}, true},
};

class VcpStressTest : public ::testing::TestWithParam<Scenario> {};

// Thousands of random reads, writes, cancellations and cache changes from screens that come and
// go, against monitors that fail, vanish and hang: every future completes exactly once, the
// gate keeps its order and spacing, cancellations never reach a monitor, the cache agrees with
// what the screens did at every step and ends with what the monitors hold.
TEST_P(VcpStressTest, KeepsEveryGuaranteeOfTheGateServiceAndCache) {
  const auto& scenario = GetParam();
  const auto seed = seedOverride().value_or(scenario.seed);
  const auto report = VcpStressRun(StressConfig{.seed = seed, .operations = scenario.operations, .weights = scenario.weights}).run();
  std::cout << "[ stress   ] " << scenario.name << ", seed " << seed << ": " << report.statistics() << std::endl;

  EXPECT_TRUE(report.failures.empty()) << "seed " << seed << " (replay with --seed=" << seed
                                       << "): " << report.failures.summary();
  // A run that never queued, cancelled, failed or timed out would prove nothing.
  EXPECT_GE(report.reads + report.writes, scenario.operations) << "seed " << seed;
  EXPECT_GT(report.writes, 0U) << "seed " << seed;
  EXPECT_GT(report.rowReads, 0U) << "seed " << seed;
  EXPECT_GT(report.cancelled, 0U) << "seed " << seed;
  EXPECT_GT(report.failedReads, 0U) << "seed " << seed;
  EXPECT_GE(report.maxQueued, 5U) << "seed " << seed;
  if (scenario.expectTimeouts) {
    EXPECT_GT(report.timedOut, 0U) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, VcpStressTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return param.param.name; });

}  // namespace
}  // namespace dravolin::stress
