#pragma once

#include <memory>

#include "platform/windows/physical_monitor_api.h"
#include "platform/windows/win32_api.h"
#include "platform/windows/win_allocator.h"

namespace dravolin {

// The monitor configuration calls on Windows: MonitorFromRect from user32, the physical
// monitors and VCP codes from dxva2. A call whose entry point cannot be bound (no dxva2.dll)
// fails like a call the driver refused. The physical-monitor array is a native buffer; when
// the heap cannot provide it, physicalMonitors throws HeapAllocError, which the DDC/CI
// transport reports as the read's error text and the enumeration as its failure.
// Thread-safe: DDC/CI workers call it concurrently.
class Dxva2PhysicalMonitorApi final : public PhysicalMonitorApi {
 public:
  explicit Dxva2PhysicalMonitorApi(std::shared_ptr<Win32Api> win32);

  DisplayHandle monitorFromRect(const DesktopRect& rect) override;
  bool numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) override;
  bool physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) override;
  void destroyPhysicalMonitor(PhysicalMonitorHandle handle) override;
  bool getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t& current,
                             std::uint32_t& maximum) override;
  bool setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) override;

 private:
  std::shared_ptr<Win32Api> win32_;
  WinAllocator allocator_;
};

}  // namespace dravolin
