#pragma once

#include <cstdint>
#include <span>

namespace dravolin {

using DisplayHandle = std::uintptr_t;          // a desktop display (HMONITOR on Windows); 0 = none
using PhysicalMonitorHandle = std::uintptr_t;  // one physical monitor behind it; 0 = none

struct DesktopRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The monitor configuration calls DDC/CI goes through, one to one with the operating
// system's: Windows binds them to user32/dxva2, the simulated fleet answers them itself.
// Every call blocks and may be slow; none throws.
class PhysicalMonitorApi {
 public:
  virtual ~PhysicalMonitorApi() = default;

  // The display covering `rect`, or 0 when none does.
  virtual DisplayHandle monitorFromRect(const DesktopRect& rect) = 0;
  virtual bool numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) = 0;
  // Fills `handles` (one per physical monitor); every non-zero handle must be destroyed.
  virtual bool physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) = 0;
  virtual void destroyPhysicalMonitor(PhysicalMonitorHandle handle) = 0;
  virtual bool getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t& current,
                                     std::uint32_t& maximum) = 0;
  virtual bool setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) = 0;
};

}  // namespace dravolin
