#include "simulated/simulated_physical_monitor_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sim_test_support.h"

namespace dravolin {
namespace {

using testing_sim::FakeSimTime;

class SimulatedPhysicalMonitorApiTest : public ::testing::Test {
 protected:
  static DesktopRect pointAt(std::int32_t x, std::int32_t y) { return {x, y, x + 1, y + 1}; }

  std::vector<PhysicalMonitorHandle> open(DisplayHandle display) {
    std::uint32_t count = 0;
    if (!api_->numberOfPhysicalMonitors(display, count)) return {};
    std::vector<PhysicalMonitorHandle> handles(count, 0);
    if (!api_->physicalMonitors(display, handles)) return {};
    return handles;
  }
  void destroy(const std::vector<PhysicalMonitorHandle>& handles) {
    for (const auto handle : handles) {
      if (handle != 0) api_->destroyPhysicalMonitor(handle);
    }
  }
  std::optional<std::uint32_t> brightness(PhysicalMonitorHandle handle) {
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    if (!api_->getVcpFeatureAndReply(handle, 0x10, current, maximum)) return std::nullopt;
    return current;
  }

  FakeSimTime time_;
  std::shared_ptr<SimulatedFleet> fleet_ =
      std::make_shared<SimulatedFleet>(testing_sim::quietDefaultFleet(), time_.time());
  std::shared_ptr<SimulatedPhysicalMonitorApi> api_ = std::make_shared<SimulatedPhysicalMonitorApi>(fleet_);
};

TEST_F(SimulatedPhysicalMonitorApiTest, OneDisplayPerRectangleWithItsMonitorsInFleetOrder) {
  EXPECT_EQ(api_->displays().size(), 5U);  // six monitors, the cloned pair shares one rectangle

  const auto clone = api_->monitorFromRect(pointAt(1280, 2160));
  ASSERT_NE(clone, 0U);
  EXPECT_EQ(api_->monitorFromRect(pointAt(0, 1440)), clone);  // top-left corner is inside
  EXPECT_EQ(api_->monitorFromRect(pointAt(2559, 2879)), clone);
  EXPECT_NE(api_->monitorFromRect(pointAt(1280, 720)), clone);
  EXPECT_EQ(api_->monitorFromRect(pointAt(-100, 0)), 0U);  // above the Samsung, left of the KRE
  // A rectangle across two displays belongs to the one it covers most.
  EXPECT_EQ(api_->monitorFromRect({2500, 100, 2700, 200}), api_->monitorFromRect(pointAt(3000, 100)));

  fleet_->monitor(2).setVcp(0x10, 11);  // VXE27HNB
  fleet_->monitor(3).setVcp(0x10, 22);  // VX27HN
  const auto handles = open(clone);
  ASSERT_EQ(handles.size(), 2U);
  EXPECT_EQ(brightness(handles[0]), 11U);
  EXPECT_EQ(brightness(handles[1]), 22U);
  destroy(handles);
}

TEST_F(SimulatedPhysicalMonitorApiTest, TracksEveryHandleUntilItIsDestroyed) {
  const auto display = api_->monitorFromRect(pointAt(1280, 2160));
  const auto first = open(display);
  const auto second = open(display);
  ASSERT_EQ(first.size(), 2U);
  EXPECT_NE(first[0], second[0]);  // every open hands out fresh handles
  EXPECT_EQ(api_->openHandleCount(), 4U);

  destroy(first);
  EXPECT_EQ(api_->openHandleCount(), 2U);
  EXPECT_FALSE(brightness(first[0]));  // a destroyed handle reaches nothing
  api_->destroyPhysicalMonitor(first[0]);
  EXPECT_EQ(api_->invalidDestroyCount(), 1U);

  destroy(second);
  EXPECT_EQ(api_->openHandleCount(), 0U);
  EXPECT_EQ(api_->openedHandleCount(), 4U);
}

TEST_F(SimulatedPhysicalMonitorApiTest, AnArraySmallerThanTheCountOpensNothing) {
  const auto display = api_->monitorFromRect(pointAt(1280, 2160));
  std::vector<PhysicalMonitorHandle> one(1, 0);
  EXPECT_FALSE(api_->physicalMonitors(display, one));
  EXPECT_EQ(api_->openHandleCount(), 0U);
  EXPECT_FALSE(api_->physicalMonitors(0, one));
}

TEST_F(SimulatedPhysicalMonitorApiTest, VanishedMonitorTakesItsDisplayAwayAndItsHandlesStopAnswering) {
  const auto ultrawide = api_->monitorFromRect(pointAt(4000, 700));
  const auto handles = open(ultrawide);
  ASSERT_EQ(handles.size(), 1U);

  fleet_->monitor(1).setVanished(true);
  EXPECT_EQ(api_->monitorFromRect(pointAt(4000, 700)), 0U);
  std::uint32_t count = 0;
  EXPECT_FALSE(api_->numberOfPhysicalMonitors(ultrawide, count));
  EXPECT_FALSE(brightness(handles[0]));
  EXPECT_EQ(api_->displays().size(), 4U);
  destroy(handles);  // still to be released
  EXPECT_EQ(api_->openHandleCount(), 0U);

  // Half of the cloned pair gone: the display stays with one physical monitor.
  fleet_->monitor(2).setVanished(true);
  const auto clone = api_->monitorFromRect(pointAt(1280, 2160));
  ASSERT_TRUE(api_->numberOfPhysicalMonitors(clone, count));
  EXPECT_EQ(count, 1U);
}

TEST_F(SimulatedPhysicalMonitorApiTest, NullHandleOpensGiveZeroHandlesThenRecover) {
  auto faults = fleet_->monitor(0).faults();
  faults.nullHandleOpens = 1;
  fleet_->monitor(0).setFaults(faults);
  const auto display = api_->monitorFromRect(pointAt(100, 100));
  EXPECT_EQ(open(display), (std::vector<PhysicalMonitorHandle>{0}));
  const auto handles = open(display);
  ASSERT_EQ(handles.size(), 1U);
  EXPECT_NE(handles[0], 0U);
  destroy(handles);
  EXPECT_EQ(api_->openHandleCount(), 0U);
}

}  // namespace
}  // namespace dravolin
