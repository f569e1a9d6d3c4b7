#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "platform/sim/simulated_monitor.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using testing_sim::eventually;
using testing_sim::FakeSimTime;
using testing_sim::modelConfig;

class SimulatedMonitorFaultsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SimulatedMonitor> make(SimulatedMonitorConfig config) {
    return std::make_unique<SimulatedMonitor>(std::move(config), testing_sim::signal1440p(), time_.time());
  }
  static bool readOk(SimulatedMonitor& monitor, std::uint8_t code = 0x10) {
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    return monitor.getVcp(code, current, maximum);
  }

  FakeSimTime time_;
};

TEST_F(SimulatedMonitorFaultsTest, EachCallTakesItsLatency) {
  auto config = modelConfig("VX27HN");
  config.latency = SimulatedLatency{};  // 40 ms per read, 50 ms per write
  auto monitor = make(config);
  ASSERT_TRUE(readOk(*monitor));
  EXPECT_EQ(time_.elapsed(), milliseconds(40));
  ASSERT_TRUE(monitor->setVcp(0x10, 10));
  EXPECT_EQ(time_.elapsed(), milliseconds(90));
}

TEST_F(SimulatedMonitorFaultsTest, EveryNthReadFailsAtTheNthCallAndItsMultiples) {
  struct Case {
    std::uint32_t every;
    std::vector<bool> outcomes;  // calls 1, 2, 3 ...
  };
  const std::vector<Case> cases{
      {0, {true, true, true, true, true, true}},
      {1, {false, false, false, false, false, false}},
      {2, {true, false, true, false, true, false}},
      {3, {true, true, false, true, true, false, true}},
      {5, {true, true, true, true, false, true, true, true, true, false}},
  };
  for (const auto& c : cases) {
    auto config = modelConfig("KRE27FWM");
    config.faults.failEveryNthRead = c.every;
    auto monitor = make(config);
    std::vector<bool> outcomes;
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) outcomes.push_back(readOk(*monitor));
    EXPECT_EQ(outcomes, c.outcomes) << "N = " << c.every;
  }

  // Writes are not flaky, and new faults count their calls afresh.
  auto config = modelConfig("KRE27FWM");
  config.faults.failEveryNthRead = 2;
  auto monitor = make(config);
  EXPECT_TRUE(readOk(*monitor));
  EXPECT_TRUE(monitor->setVcp(0x10, 10));
  EXPECT_EQ(monitor->peek(0x10), 10U);
  EXPECT_FALSE(readOk(*monitor));
  monitor->setFaults(monitor->faults());
  EXPECT_TRUE(readOk(*monitor));
  EXPECT_FALSE(readOk(*monitor));
}

TEST_F(SimulatedMonitorFaultsTest, RandomFailuresRepeatForTheSameSeedAndMatchTheirRate) {
  auto config = modelConfig("KRE27FWM");
  config.faults.readFailureProbability = 0.3;
  config.faults.seed = 42;
  auto first = make(config);
  auto second = make(config);
  int failures = 0;
  for (int i = 0; i < 1000; ++i) {
    const bool ok = readOk(*first);
    ASSERT_EQ(readOk(*second), ok) << "call " << i;
    failures += ok ? 0 : 1;
  }
  EXPECT_GT(failures, 230);
  EXPECT_LT(failures, 370);
}

TEST_F(SimulatedMonitorFaultsTest, WithoutDdcCiOrUnpluggedNothingGetsThrough) {
  auto config = modelConfig("KRE27FWM");
  config.ddcCi = false;
  auto noDdcCi = make(config);
  EXPECT_FALSE(readOk(*noDdcCi, 0xDF));
  EXPECT_FALSE(noDdcCi->setVcp(0x10, 10));
  EXPECT_EQ(noDdcCi->peek(0x10), 70U);

  auto unplugged = make(modelConfig("KRE27FWM"));
  unplugged->setVanished(true);
  EXPECT_FALSE(readOk(*unplugged));
  EXPECT_FALSE(unplugged->setVcp(0x10, 10));
  unplugged->setVanished(false);
  EXPECT_TRUE(readOk(*unplugged));
}

TEST_F(SimulatedMonitorFaultsTest, HungCallBlocksUntilTheTestReleasesIt) {
  auto config = modelConfig("KRE27FWM");
  config.faults.hang = true;
  auto monitor = make(config);
  auto call = std::async(std::launch::async, [&] { return readOk(*monitor); });
  ASSERT_TRUE(eventually([&] { return monitor->blockedCallCount() == 1; }));
  EXPECT_EQ(call.wait_for(milliseconds(50)), std::future_status::timeout);

  monitor->releaseHungCalls();
  EXPECT_TRUE(call.get());
  EXPECT_EQ(monitor->blockedCallCount(), 0U);
  EXPECT_TRUE(readOk(*monitor));  // released for good
}

TEST_F(SimulatedMonitorFaultsTest, TimedHangSleepsForItsDurationThenAnswers) {
  auto config = modelConfig("KRE27FWM");
  config.faults.hang = true;
  config.faults.hangFor = milliseconds(7000);
  auto monitor = make(config);
  EXPECT_TRUE(readOk(*monitor));
  EXPECT_EQ(time_.elapsed(), milliseconds(7000));
}

}  // namespace
}  // namespace dravolin
