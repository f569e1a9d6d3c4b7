// The Windows back-end on wine's display. run-wine-tests gives wine's one monitor the EDID of
// a KRE27FWM and runs this beside the test dxva2.dll, whose KRE27FWM answers DDC/CI. Wine
// reports 0 Hz for the mode and implements no advanced-colour query, so the monitor reads
// refresh 0 and HDR off, as the back-end does on Windows when those facts are missing.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/loop/blocking_event_loop.h"
#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "platform/windows/physical_monitor_transport.h"
#include "platform/windows/dxva2_physical_monitor_api.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_monitor_service.h"

namespace dravolin {
namespace {

// Physical monitors the test dxva2.dll has open right now.
DWORD openPhysicalMonitors() {
  using Count = DWORD(WINAPI*)();
  const HMODULE dxva2 = GetModuleHandleW(L"dxva2.dll");
  const auto count = reinterpret_cast<Count>(reinterpret_cast<void (*)()>(GetProcAddress(dxva2, "DravolinTestOpenPhysicalMonitors")));
  EXPECT_NE(count, nullptr) << "wine did not load the test dxva2.dll from beside the executable";
  return count != nullptr ? count() : 0;
}

std::vector<Monitor> enumerate() {
  BlockingEventLoop loop;
  WindowsMonitorService service(loop, std::make_shared<Win32>());
  const auto future = service.enumerateMonitors();
  loop.runUntil([&] { return future.isReady(); });
  EXPECT_TRUE(future.result()->ok()) << future.result()->error().message;
  return future.result()->ok() ? future.result()->value() : std::vector<Monitor>{};
}

TEST(WineBackend, TheMonitorWithTheInjectedEdidIsAnOrravanKre27fwmAnsweringDdcCi) {
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 1U);
  const auto& monitor = monitors[0];
  EXPECT_THAT(monitor.id, ::testing::StartsWith(R"(\\?\DISPLAY#Default_Monitor#0000&0000#{)"));
  EXPECT_EQ(monitor.name, "KRE27FWM");
  EXPECT_EQ(monitor.manufacturerId, "ORV");
  EXPECT_EQ(monitor.manufacturer, "Orravan");
  EXPECT_TRUE(monitor.isPrimary);
  EXPECT_EQ(monitor.position, (PointF{0, 0}));
  EXPECT_EQ(monitor.size, (SizeF{static_cast<double>(GetSystemMetrics(SM_CXSCREEN)),
                                 static_cast<double>(GetSystemMetrics(SM_CYSCREEN))}));
  EXPECT_EQ(monitor.refreshRate, 0.0);
  EXPECT_EQ(monitor.topologyMode, TopologyMode::extend);
  EXPECT_EQ(monitor.physicalIndex, 0);
  EXPECT_TRUE(monitor.ddcCiSupported);
  EXPECT_FALSE(monitor.hdrEnabled);
  EXPECT_EQ(&resolveVcpSpec(monitor.name, monitor.manufacturerId), &kre27fwmVcpSpec());
  EXPECT_EQ(openPhysicalMonitors(), 0U);
}

TEST(WineBackend, VcpReadsAndWritesReachTheSimulatedMonitorAndReleaseEveryHandle) {
  PhysicalMonitorTransport transport(std::make_shared<Dxva2PhysicalMonitorApi>(std::make_shared<Win32>()));
  Monitor primary;  // the primary screen: the transport finds it by its centre
  primary.size = {static_cast<double>(GetSystemMetrics(SM_CXSCREEN)), static_cast<double>(GetSystemMetrics(SM_CYSCREEN))};
  Monitor nowhere;
  nowhere.position = {-5001, -5001};
  nowhere.size = {2, 2};

  const auto before = transport.readVcpSync(primary, 0x10);
  ASSERT_TRUE(before.ok) << before.error.value_or("");
  EXPECT_EQ(before.maximum, 100U);
  const std::uint32_t next = before.value == 37 ? 38 : 37;
  EXPECT_EQ(transport.writeVcpSync(primary, 0x10, next), (VcpWriteResult{true, std::nullopt}));
  EXPECT_EQ(transport.readVcpSync(primary, 0x10), (VcpReadResult{next, 100, true, std::nullopt}));

  EXPECT_EQ(transport.readVcpSync(primary, 0x01).error, "GetVCPFeatureAndVCPFeatureReply failed (after 2 attempt(s))");
  EXPECT_EQ(transport.readVcpSync(nowhere, 0x10).error, "Bad state: MonitorFromRect returned NULL for (-5000, -5000)");
  EXPECT_EQ(openPhysicalMonitors(), 0U);
}

}  // namespace
}  // namespace dravolin
