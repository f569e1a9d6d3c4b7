#include "features/monitors/vcp/ddc_ci_probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sim/simulated_physical_monitor_api.h"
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

  FakeSimTime time_;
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

TEST_F(DdcCiProbeTest, ReadFailureIsNotRetried) {
  auto faults = fleet_->monitor(0).faults();
  faults.failEveryNthRead = 2;  // the first call fails, a retry would succeed
  fleet_->monitor(0).setFaults(faults);
  EXPECT_EQ(probeGroupSync(*api_, displayAt(100, 100), 1), (std::vector<bool>{false}));
  EXPECT_EQ(fleet_->monitor(0).getCallCount(), 1U);
}

TEST(DdcCiProbeKeyTest, RectangleKeyRoundsHalvesAwayFromZeroAndTimeLimitGrowsPerMonitor) {
  EXPECT_EQ(desktopRectKey(PointF{-0.5, 1.5}, SizeF{100.5, 10.4}), "-1,2,100,12");
  EXPECT_EQ(desktopRectKey(DesktopRect{-1920, 360, 0, 1440}), "-1920,360,0,1440");
  EXPECT_EQ(ddcCiProbeTimeLimit(1), std::chrono::milliseconds(4500));
  EXPECT_EQ(ddcCiProbeTimeLimit(2), std::chrono::milliseconds(6500));
}

}  // namespace
}  // namespace dravolin
