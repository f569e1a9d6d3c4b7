#include "platform/sim/simulated_monitor_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"
#include "platform/sim/simulated_vcp_transport.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using testing_sim::eventually;
using testing_sim::FakeSimTime;
using testing_sim::settle;

class SimulatedMonitorServiceTest : public ::testing::Test {
 protected:
  void start(SimulatedFleetConfig config) {
    fleet_ = std::make_shared<SimulatedFleet>(std::move(config), time_.time());
    service_ = std::make_unique<SimulatedMonitorService>(loop_, fleet_);
  }

  std::vector<Monitor> enumerate() {
    const auto future = service_->enumerateMonitors();
    EXPECT_TRUE(settle(loop_, future));
    if (!future.isReady() || !future.result()->ok()) return {};
    return future.result()->value();
  }

  FakeSimTime time_;
  ManualEventLoop loop_;
  std::shared_ptr<SimulatedFleet> fleet_;
  std::unique_ptr<SimulatedMonitorService> service_;
};

struct Expected {
  std::string name;
  std::string manufacturer;
  std::string manufacturerId;
  bool isPrimary = false;
  PointF position;
  SizeF size;
  double refreshRate = 0;
  TopologyMode topologyMode = TopologyMode::extend;
  bool ddcCiSupported = false;
  bool hdrEnabled = false;
  int physicalIndex = 0;
};

TEST_F(SimulatedMonitorServiceTest, DefaultFleetEnumeratesLikeTheRealDesktop) {
  start(testing_sim::quietDefaultFleet());
  const auto monitors = enumerate();
  const std::vector<Expected> expected{
      {"KRE27FWM", "Orravan", "ORV", true, {0, 0}, {2560, 1440}, 240, TopologyMode::extend, true, false, 0},
      {"VX34HNT", "Orravan", "ORV", false, {2560, 0}, {3440, 1440}, 165, TopologyMode::extend, true, true, 0},
      {"VXE27HNB", "Orravan", "ORV", false, {0, 1440}, {2560, 1440}, 144, TopologyMode::duplicate, true, false, 0},
      {"VX27HN", "Orravan", "ORV", false, {0, 1440}, {2560, 1440}, 144, TopologyMode::duplicate, true, false, 1},
      {"DELL U2720Q", "Dell", "DEL", false, {6000, 0}, {3840, 2160}, 60, TopologyMode::extend, true, false, 0},
      {"C24F390", "Samsung", "SAM", false, {-1920, 360}, {1920, 1080}, 60, TopologyMode::extend, false, false, 0},
  };
  ASSERT_EQ(monitors.size(), expected.size());
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const auto& monitor = monitors[i];
    EXPECT_EQ(monitor.name, expected[i].name);
    EXPECT_EQ(monitor.manufacturer, expected[i].manufacturer);
    EXPECT_EQ(monitor.manufacturerId, expected[i].manufacturerId);
    EXPECT_EQ(monitor.isPrimary, expected[i].isPrimary);
    EXPECT_EQ(monitor.position, expected[i].position);
    EXPECT_EQ(monitor.size, expected[i].size);
    EXPECT_EQ(monitor.refreshRate, expected[i].refreshRate);
    EXPECT_EQ(monitor.topologyMode, expected[i].topologyMode);
    EXPECT_EQ(monitor.ddcCiSupported, expected[i].ddcCiSupported);
    EXPECT_EQ(monitor.hdrEnabled, expected[i].hdrEnabled);
    EXPECT_EQ(monitor.physicalIndex, expected[i].physicalIndex);
    // A device interface path: "\\?\" prefix, hardware id from the EDID, monitor class GUID.
    EXPECT_EQ(monitor.id.rfind("\\\\?\\DISPLAY#" + expected[i].manufacturerId, 0), 0U) << monitor.id;
    EXPECT_TRUE(monitor.id.ends_with("#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}")) << monitor.id;
  }
  EXPECT_NE(monitors[2].id, monitors[3].id);

  // Ids are stable from one enumeration to the next.
  const auto again = enumerate();
  ASSERT_EQ(again.size(), monitors.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].id, monitors[i].id);
}

TEST_F(SimulatedMonitorServiceTest, PrimaryIsTheFirstMonitorOfTheClonedPrimarySource) {
  auto config = testing_sim::quietDefaultFleet();
  config.displays[0].primary = false;
  config.displays[2].primary = true;
  start(config);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 6U);
  std::vector<bool> primary;
  for (const auto& monitor : monitors) primary.push_back(monitor.isPrimary);
  EXPECT_EQ(primary, (std::vector<bool>{false, false, true, false, false, false}));
}

TEST_F(SimulatedMonitorServiceTest, MonitorWithoutEdidIsNamedByItsDescriptionAndHasNoMaker) {
  auto config = testing_sim::quietDefaultFleet();
  auto& dell = config.displays[3].monitors[0];
  dell.edid = false;
  dell.description = "Generic PnP Monitor";
  start(config);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 6U);
  EXPECT_EQ(monitors[4].name, "Generic PnP Monitor");
  EXPECT_EQ(monitors[4].manufacturerId, "");
  EXPECT_EQ(monitors[4].manufacturer, "");
  EXPECT_TRUE(monitors[4].ddcCiSupported);
}

TEST_F(SimulatedMonitorServiceTest, VanishedMonitorsAreGoneAndAHalvedCloneBecomesExtended) {
  start(testing_sim::quietDefaultFleet());
  fleet_->monitor(1).setVanished(true);
  fleet_->monitor(2).setVanished(true);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 4U);
  EXPECT_EQ(monitors[1].name, "VX27HN");
  EXPECT_EQ(monitors[1].topologyMode, TopologyMode::extend);
  EXPECT_EQ(monitors[1].physicalIndex, 0);
  EXPECT_TRUE(monitors[1].ddcCiSupported);
}

TEST_F(SimulatedMonitorServiceTest, HungProbeGivesFalseAtItsTimeLimitAndTheNextGroupsStillRun) {
  auto config = testing_sim::quietDefaultFleet();
  config.displays[1].monitors[0].faults.hang = true;  // VX34HNT
  start(config);
  const auto future = service_->enumerateMonitors();
  auto& hung = fleet_->monitor(1);
  // The first group answers; the second blocks in its worker.
  ASSERT_TRUE(eventually([&] {
    loop_.runPending();
    return hung.blockedCallCount() == 1;
  }));
  loop_.advance(std::chrono::milliseconds(4499));
  EXPECT_FALSE(future.isReady());
  loop_.advance(std::chrono::milliseconds(1));  // 2.5 s + 2 s for a group of one
  ASSERT_TRUE(settle(loop_, future));
  const auto& monitors = future.result()->value();
  ASSERT_EQ(monitors.size(), 6U);
  std::vector<bool> ddcCi;
  for (const auto& monitor : monitors) ddcCi.push_back(monitor.ddcCiSupported);
  EXPECT_EQ(ddcCi, (std::vector<bool>{true, false, true, true, true, false}));

  // The abandoned worker finishes once released and its late answer is dropped; the next
  // enumeration finds the monitor answering again.
  hung.releaseHungCalls();
  ASSERT_TRUE(eventually([&] { return hung.blockedCallCount() == 0; }));
  loop_.waitForPost(std::chrono::milliseconds(200));
  loop_.runPending();
  const auto again = enumerate();
  ASSERT_EQ(again.size(), 6U);
  EXPECT_TRUE(again[1].ddcCiSupported);
}

// The records lead the transport to their own monitor, the two of a cloned pair included, and
// its failures speak of DDC/CI, not of any operating system's calls.
TEST_F(SimulatedMonitorServiceTest, RecordsLeadTheTransportToTheirOwnMonitor) {
  start(testing_sim::quietDefaultFleet());
  for (std::size_t i = 0; i < fleet_->members().size(); ++i) {
    fleet_->monitor(i).setVcp(0x10, static_cast<std::uint32_t>(10 + i));
  }
  SimulatedVcpTransport transport(fleet_, [](std::chrono::milliseconds) {});
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 6U);
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    SCOPED_TRACE(monitors[i].name);
    const auto result = transport.readVcpSync(monitors[i], 0x10);
    EXPECT_EQ(result.ok, monitors[i].ddcCiSupported);
    if (result.ok) {
      EXPECT_EQ(result.value, 10 + i);
    } else {
      EXPECT_EQ(result.error, "No DDC/CI reply for VCP code 0x10 (after 2 attempts)");
      EXPECT_EQ(transport.writeVcpSync(monitors[i], 0x10, 40).error,
                "The monitor did not take VCP code 0x10 (no DDC/CI answer)");
    }
  }
  fleet_->monitor(0).setVanished(true);
  EXPECT_EQ(transport.readVcpSync(monitors[0], 0x10).error, "The monitor is no longer connected");
}

TEST_F(SimulatedMonitorServiceTest, ServiceGoneBeforeTheProbesEndIsSafe) {
  auto config = testing_sim::quietDefaultFleet();
  config.displays[0].monitors[0].faults.hang = true;
  start(config);
  const auto future = service_->enumerateMonitors();
  ASSERT_TRUE(eventually([&] { return fleet_->monitor(0).blockedCallCount() == 1; }));
  service_.reset();
  fleet_->monitor(0).releaseHungCalls();
  ASSERT_TRUE(eventually([&] { return fleet_->monitor(0).blockedCallCount() == 0; }));
  loop_.waitForPost(std::chrono::milliseconds(200));
  loop_.runPending();
  loop_.advance(std::chrono::seconds(10));
  EXPECT_FALSE(future.isReady());
}

}  // namespace
}  // namespace dravolin
