#include "platform/windows/dxva2_physical_monitor_api.h"

#include "platform/windows/physical_monitor_transport.h"
#include "windows_test_support.h"

namespace dravolin {
namespace {

using testing_windows::FakeWin32;
using testing_windows::monitorCentredOn;
using ::testing::ElementsAre;
using ::testing::Pair;

// The DDC/CI transport over the Windows calls, as a VCP worker runs it.
class Dxva2TransportTest : public testing_windows::FakeWin32Test {
 protected:
  Win32Handle addDisplay(Win32Rect rect, std::vector<FakeWin32::Physical> physical) {
    const Win32Handle handle = 0x10001 + 0x10 * win32_->displays.size();
    win32_->displays.push_back({handle, rect, std::move(physical)});
    return handle;
  }

  PhysicalMonitorTransport transport_{std::make_shared<Dxva2PhysicalMonitorApi>(win32_),
                                      [](std::chrono::milliseconds) {}};
};

TEST_F(Dxva2TransportTest, ReadsAndWritesThePhysicalMonitorAtTheIndexOrTheFirstForAStaleIndex) {
  const auto clone = addDisplay({0, 0, 2560, 1440}, {{.values = {{0x10, 11}}}, {.values = {{0x10, 22}}}});
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({1280, 720, 1}), 0x10), (VcpReadResult{22, 100, true, std::nullopt}));
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({1280, 720, 3}), 0x10), (VcpReadResult{11, 100, true, std::nullopt}));
  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({1280, 720, 1}), 0x10, 40), (VcpWriteResult{true, std::nullopt}));
  EXPECT_THAT(win32_->vcpWrites(clone, 1), ElementsAre(Pair(0x10, 40U)));
  EXPECT_THAT(win32_->vcpWrites(clone, 0), ::testing::IsEmpty());
  // One native array of both physical monitors per operation.
  EXPECT_THAT(win32_->allocationSizes(), ElementsAre(528U, 528U, 528U));
}

TEST_F(Dxva2TransportTest, FailuresOfTheWindowsLayerBecomeTheResultsErrorText) {
  addDisplay({0, 0, 1920, 1080}, {{.answers = false}, {.nullOpens = 2}});
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({-100, 50, 0}), 0x10).error, "Bad state: MonitorFromRect returned NULL for (-100, 50)");
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({960, 540, 1}), 0x10).error,
            "Bad state: Physical monitor handle is NULL after retry (DDC/CI may not be available)");
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({960, 540, 0}), 0x10).error, "GetVCPFeatureAndVCPFeatureReply failed (after 2 attempt(s))");
  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({960, 540, 0}), 0x10, 40), (VcpWriteResult{false, "SetVCPFeature failed (after 1 attempt(s))"}));
  win32_->failAllocationsOf = 528;
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({960, 540, 0}), 0x10),
            (VcpReadResult{0, 0, false, "Bad state: HeapAlloc failed for 528 bytes"}));
  win32_->failAllocationsOf = std::nullopt;
  win32_->dxva2Missing = true;
  EXPECT_EQ(transport_.readVcpSync(monitorCentredOn({960, 540, 0}), 0x10).error, "Bad state: GetNumberOfPhysicalMonitorsFromHMONITOR failed");
  EXPECT_EQ(transport_.writeVcpSync(monitorCentredOn({960, 540, 0}), 0x10, 40),
            (VcpWriteResult{false, "Bad state: GetNumberOfPhysicalMonitorsFromHMONITOR failed"}));
}

}  // namespace
}  // namespace dravolin
