#include "platform/windows/physical_monitor_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "simulated/simulated_physical_monitor_api.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using testing_sim::FakeSimTime;

class DdcCiProbeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(api_->openHandleCount(), 0U) << "a probe left a physical monitor open";
    EXPECT_EQ(api_->invalidDestroyCount(), 0U);
  }

  DisplayHandle displayAt(std::int32_t x, std::int32_t y) { return api_->monitorFromRect({x, y, x + 1, y + 1}); }
  void nullHandleOpens(std::size_t member, std::uint32_t opens) {
    auto faults = fleet_->monitor(member).faults();
    faults.nullHandleOpens = opens;
    fleet_->monitor(member).setFaults(faults);
  }

  // Retries pause on the fleet's virtual clock, and every pause is recorded.
  DdcCiProbePacing pacing() {
    return DdcCiProbePacing{.now = [this] { return time_.now(); },
                            .sleep =
                                [this](std::chrono::milliseconds pause) {
                                  pauses_.push_back(pause);
                                  time_.advance(pause);
                                }};
  }

  FakeSimTime time_;
  std::vector<std::chrono::milliseconds> pauses_;
  std::shared_ptr<SimulatedFleet> fleet_ =
      std::make_shared<SimulatedFleet>(testing_sim::quietDefaultFleet(), time_.time());
  std::shared_ptr<SimulatedPhysicalMonitorApi> api_ = std::make_shared<SimulatedPhysicalMonitorApi>(fleet_);
};

TEST_F(DdcCiProbeTest, ReadsTheVersionOncePerPhysicalMonitorOfTheGroup) {
  EXPECT_EQ(probeGroupSync(*api_, displayAt(1280, 2160), 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(fleet_->monitor(2).getCallCount(), 1U);
  EXPECT_EQ(fleet_->monitor(3).getCallCount(), 1U);
  EXPECT_EQ(probeGroupSync(*api_, displayAt(-960, 900), 1), (std::vector<bool>{false}));  // no DDC/CI
  EXPECT_EQ(probeGroupSync(*api_, displayAt(8000, 1000), 1), (std::vector<bool>{true}));  // Dell
}

TEST_F(DdcCiProbeTest, MatchesGroupAndPhysicalMonitorsByPosition) {
  // A group of one on a display with two physical monitors probes only the first.
  EXPECT_EQ(probeGroupSync(*api_, displayAt(1280, 2160), 1), (std::vector<bool>{true}));
  EXPECT_EQ(fleet_->monitor(3).getCallCount(), 0U);
  // Entries beyond the physical monitors stay false.
  EXPECT_EQ(probeGroupSync(*api_, displayAt(1280, 2160), 3), (std::vector<bool>{true, true, false}));
  // The second monitor's answer is its own.
  fleet_->monitor(3).setDdcCi(false);
  EXPECT_EQ(probeGroupSync(*api_, displayAt(1280, 2160), 2), (std::vector<bool>{true, false}));
}

TEST_F(DdcCiProbeTest, NoDisplayOrNoHandlesGiveAllFalse) {
  EXPECT_EQ(probeGroupSync(*api_, 0, 2), (std::vector<bool>{false, false}));
  const auto ultrawide = displayAt(4000, 700);
  fleet_->monitor(1).setVanished(true);
  EXPECT_EQ(probeGroupSync(*api_, ultrawide, 1), (std::vector<bool>{false}));
  fleet_->monitor(1).setVanished(false);

  nullHandleOpens(0, 2);  // both attempts come back empty
  EXPECT_EQ(probeGroupSync(*api_, displayAt(100, 100), 1), (std::vector<bool>{false}));
  nullHandleOpens(0, 1);  // the second attempt gets a handle
  EXPECT_EQ(probeGroupSync(*api_, displayAt(100, 100), 1), (std::vector<bool>{true}));
  EXPECT_EQ(fleet_->monitor(0).getCallCount(), 1U);
}

TEST_F(DdcCiProbeTest, FailedReadIsRetriedAfterFiftyMillisecondsUpToThreeAttempts) {
  struct Case {
    const char* name;
    std::uint32_t failEvery;
    bool answered;
    std::uint64_t probeCalls;
    std::size_t pauses;
  };
  // One read before the probe, so with N = 2 the probe's first read is the one that fails.
  const std::vector<Case> cases{
      {"first read fails once", 2, true, 2, 1},
      {"first read answers", 3, true, 1, 0},
      {"every read fails", 1, false, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fleet_->monitor(0).setFaults(SimulatedFaults{.failEveryNthRead = c.failEvery});
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    fleet_->monitor(0).getVcp(kVcpVersionCode, current, maximum);
    const auto callsBefore = fleet_->monitor(0).getCallCount();
    pauses_.clear();
    EXPECT_EQ(probeGroupSync(*api_, displayAt(100, 100), 1, pacing()), (std::vector<bool>{c.answered}));
    EXPECT_EQ(fleet_->monitor(0).getCallCount() - callsBefore, c.probeCalls);
    EXPECT_EQ(pauses_, std::vector<std::chrono::milliseconds>(c.pauses, std::chrono::milliseconds(50)));
  }
}

TEST_F(DdcCiProbeTest, RetriesStopBeforeTheGroupTimeLimit) {
  // Each failing read takes 2 s: a second attempt still ends by 4.05 s, a third would end at
  // 6.1 s, past the 4.5 s limit of a group of one.
  const SimulatedFaults slowFailures{.failEveryNthRead = 1, .hang = true, .hangFor = std::chrono::milliseconds(2000)};
  fleet_->monitor(0).setFaults(slowFailures);
  EXPECT_EQ(probeGroupSync(*api_, displayAt(100, 100), 1, pacing()), (std::vector<bool>{false}));
  EXPECT_EQ(fleet_->monitor(0).getCallCount(), 2U);
  EXPECT_EQ(time_.elapsed(), std::chrono::milliseconds(4050));

  // In a cloned pair the first monitor's retries leave the second its own share of the limit.
  fleet_->monitor(0).setFaults({});
  fleet_->monitor(2).setFaults(slowFailures);
  fleet_->monitor(3).setFaults(SimulatedFaults{.hang = true, .hangFor = std::chrono::milliseconds(2000)});
  const auto start = time_.elapsed();
  EXPECT_EQ(probeGroupSync(*api_, displayAt(1280, 2160), 2, pacing()), (std::vector<bool>{false, true}));
  EXPECT_EQ(fleet_->monitor(2).getCallCount(), 2U);
  EXPECT_LE(time_.elapsed() - start, ddcCiProbeTimeLimit(2));
}

TEST(DdcCiProbeKeyTest, RectangleKeyRoundsHalvesAwayFromZeroAndTimeLimitGrowsPerMonitor) {
  EXPECT_EQ(desktopRectKey(PointF{-0.5, 1.5}, SizeF{100.5, 10.4}), "-1,2,100,12");
  EXPECT_EQ(desktopRectKey(DesktopRect{-1920, 360, 0, 1440}), "-1920,360,0,1440");
  EXPECT_EQ(ddcCiProbeTimeLimit(1), std::chrono::milliseconds(4500));
  EXPECT_EQ(ddcCiProbeTimeLimit(2), std::chrono::milliseconds(6500));
}

}  // namespace
}  // namespace dravolin
