#include "platform/windows/physical_monitor_transport.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "simulated/simulated_physical_monitor_api.h"
#include "sim_test_support.h"
#include "windows_test_support.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using testing_sim::FakeSimTime;
using testing_windows::monitorCentredOn;

// The real DDC/CI algorithm over the simulated fleet. Whatever a case does, no physical
// monitor may stay open and no handle may be destroyed twice.
class PhysicalMonitorTransportTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(api_->openHandleCount(), 0U) << "a physical monitor was left open";
    EXPECT_EQ(api_->invalidDestroyCount(), 0U);
  }

  void setFaults(std::size_t member, SimulatedFaults faults) { fleet_->monitor(member).setFaults(faults); }

  static constexpr MonitorCoord kKre{1280, 720, 0};
  static constexpr MonitorCoord kCloneCentre{1280, 2160, 0};

  FakeSimTime time_;
  std::shared_ptr<SimulatedFleet> fleet_ =
      std::make_shared<SimulatedFleet>(testing_sim::quietDefaultFleet(), time_.time());
  std::shared_ptr<SimulatedPhysicalMonitorApi> api_ = std::make_shared<SimulatedPhysicalMonitorApi>(fleet_);
  std::mutex pausesMutex_;
  std::vector<milliseconds> pauses_;
  PhysicalMonitorTransport transport_{api_, [this](milliseconds pause) {
                                        const std::lock_guard lock(pausesMutex_);
                                        pauses_.push_back(pause);
                                      }};
};

Monitor monitorAt(double x, double y, double width, double height, int physicalIndex = 0) {
  Monitor monitor;
  monitor.position = {x, y};
  monitor.size = {width, height};
  monitor.physicalIndex = physicalIndex;
  return monitor;
}

TEST(MonitorCoord, CentreRoundsHalvesAwayFromZero) {
  EXPECT_EQ(monitorCoordOf(monitorAt(0, 0, 2560, 1440)), (MonitorCoord{1280, 720, 0}));
  EXPECT_EQ(monitorCoordOf(monitorAt(-1921, 0, 1920, 1081, 1)), (MonitorCoord{-961, 541, 1}));
  EXPECT_EQ(monitorCoordOf(monitorAt(0.5, -0.5, 0, 0)), (MonitorCoord{1, -1, 0}));
}

TEST_F(PhysicalMonitorTransportTest, PhysicalIndexPicksTheClonedMonitorAndAStaleIndexFallsBackToTheFirst) {
  fleet_->monitor(2).setVcp(0x10, 11);  // VXE27HNB, physical index 0
  fleet_->monitor(3).setVcp(0x10, 22);  // VX27HN, physical index 1
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({1280, 2160, 1}), 0x10), (VcpReadResult{22, 100, true, std::nullopt}));
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({1280, 2160, 3}), 0x10), (VcpReadResult{11, 100, true, std::nullopt}));
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({1280, 2160, -1}), 0x10).value, 11U);
}

TEST_F(PhysicalMonitorTransportTest, FirstAttemptFailsSecondSucceedsAfterFiftyMilliseconds) {
  setFaults(0, SimulatedFaults{.failEveryNthRead = 2});
  EXPECT_TRUE(transport_.readVcpSync(monitorCentredOn(kKre), 0x10).ok);  // call 1 answers at once
  EXPECT_TRUE(pauses_.empty());
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn(kKre), 0x12), (VcpReadResult{50, 100, true, std::nullopt}));  // call 2 fails
  EXPECT_EQ(pauses_, (std::vector<milliseconds>{milliseconds(50)}));
  EXPECT_EQ(fleet_->monitor(0).getCallCount(), 3U);
}

TEST_F(PhysicalMonitorTransportTest, FailuresTravelBackAsTexts) {
  setFaults(0, SimulatedFaults{.failEveryNthRead = 1});
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn(kKre), 0x10),
            (VcpReadResult{0, 0, false, "GetVCPFeatureAndVCPFeatureReply failed (after 2 attempt(s))"}));

  // Write-only and unsupported codes fail like any refused read.
  EXPECT_FALSE(transport_.readVcpSync(monitorCentredOn(kCloneCentre), 0x04).ok);
  EXPECT_FALSE(transport_.readVcpSync(monitorCentredOn(kCloneCentre), 0xFE).ok);

  fleet_->monitor(1).setVanished(true);
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({4280, 720, 0}), 0x10).error,
            "Bad state: MonitorFromRect returned NULL for (4280, 720)");

  setFaults(4, SimulatedFaults{.nullHandleOpens = 2});
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({7920, 1080, 0}), 0x10).error,
            "Bad state: Physical monitor handle is NULL after retry (DDC/CI may not be available)");
  setFaults(4, SimulatedFaults{.nullHandleOpens = 1});
  EXPECT_TRUE(transport_.readVcpSync(monitorCentredOn({7920, 1080, 0}), 0x10).ok);

  EXPECT_FALSE(transport_.readVcpSync(monitorCentredOn({-960, 900, 0}), 0xDF).ok);  // no DDC/CI
}

TEST_F(PhysicalMonitorTransportTest, WritesReachTheirMonitorAndReportWhyTheyDidNot) {
  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({1280, 2160, 1}), 0x10, 35), (VcpWriteResult{true, std::nullopt}));
  EXPECT_EQ(fleet_->monitor(3).peek(0x10), 35U);
  EXPECT_EQ(fleet_->monitor(2).peek(0x10), 70U);

  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({-960, 900, 0}), 0x10, 35),
            (VcpWriteResult{false, "SetVCPFeature failed (after 1 attempt(s))"}))
      << "a monitor without DDC/CI refuses the command";
  EXPECT_EQ(fleet_->monitor(5).peek(0x10), 70U);
  EXPECT_EQ(fleet_->monitor(5).setCallCount(), 1U) << "a write is sent once";

  const auto before = fleet_->monitor(1).peek(0x10);
  fleet_->monitor(1).setVanished(true);
  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({4280, 720, 0}), 0x10, 35),
            (VcpWriteResult{false, "Bad state: MonitorFromRect returned NULL for (4280, 720)"}));
  EXPECT_EQ(fleet_->monitor(1).peek(0x10), before);
}

TEST_F(PhysicalMonitorTransportTest, ConcurrentWorkersEachReleaseTheirHandles) {
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&, i] {
      for (int n = 0; n < 50; ++n) {
        EXPECT_TRUE(transport_.writeVcpSync(monitorCentredOn({1280, 2160, i % 2}), 0x62, static_cast<std::uint32_t>(n)).ok);
        EXPECT_TRUE(transport_.readVcpSync(monitorCentredOn({1280, 2160, i % 2}), 0x62).ok);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(api_->openedHandleCount(), 4U * 50U * 2U * 2U);
}

}  // namespace
}  // namespace dravolin
