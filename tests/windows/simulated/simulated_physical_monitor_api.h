#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/windows/physical_monitor_api.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {

// The desktop rectangle a simulated display covers.
DesktopRect desktopRectOf(const SimulatedDisplayConfig& display);

// The monitor configuration calls over a simulated fleet. Each distinct desktop rectangle is
// one display whose physical monitors are the fleet members showing it, in fleet order.
// Every open hands out fresh handles; the API tracks them so tests can see that each one
// was destroyed. Thread-safe; VCP calls block in the monitor, never in the API.
class SimulatedPhysicalMonitorApi final : public PhysicalMonitorApi {
 public:
  explicit SimulatedPhysicalMonitorApi(std::shared_ptr<const SimulatedFleet> fleet);

  // The display with the largest overlap with `rect` (a point for an empty rectangle), or 0.
  // A display whose monitors have all vanished is gone.
  DisplayHandle monitorFromRect(const DesktopRect& rect) override;
  bool numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) override;
  // Fails for an unknown display or an array smaller than the count; extra slots stay 0.
  bool physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) override;
  void destroyPhysicalMonitor(PhysicalMonitorHandle handle) override;
  bool getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t& current,
                             std::uint32_t& maximum) override;
  bool setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) override;

  struct Display {
    DisplayHandle handle = 0;
    DesktopRect rect;
  };
  // The displays present now, in fleet order: what enumerating the desktop's displays gives.
  [[nodiscard]] std::vector<Display> displays() const;

  [[nodiscard]] std::size_t openHandleCount() const;
  [[nodiscard]] std::uint64_t openedHandleCount() const;  // over the whole run
  // Destroy calls for a handle that was not open (never opened, or destroyed already).
  [[nodiscard]] std::size_t invalidDestroyCount() const;

 private:
  struct Rectangle {
    DisplayHandle handle = 0;
    DesktopRect rect;
    std::vector<std::size_t> members;  // fleet member indexes in fleet order
  };

  [[nodiscard]] const Rectangle* findDisplay(DisplayHandle display) const;
  [[nodiscard]] std::vector<std::size_t> presentMembers(const Rectangle& rectangle) const;
  [[nodiscard]] std::shared_ptr<SimulatedMonitor> monitorOf(PhysicalMonitorHandle handle) const;

  std::shared_ptr<const SimulatedFleet> fleet_;
  std::vector<Rectangle> rectangles_;  // fixed at construction

  mutable std::mutex mutex_;
  std::map<PhysicalMonitorHandle, std::size_t> open_;  // handle → fleet member
  PhysicalMonitorHandle nextHandle_ = 0x1000;
  std::uint64_t opened_ = 0;
  std::size_t invalidDestroys_ = 0;
};

}  // namespace dravolin
