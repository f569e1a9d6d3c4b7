#include "platform/windows/physical_monitor_transport.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dravolin {
namespace {

constexpr int kReadAttempts = 2;
constexpr int kWriteAttempts = 1;
constexpr std::chrono::milliseconds kPauseBetweenReadAttempts{50};

// A failure inside the physical-monitor steps; its text travels back in the result.
class BadState : public std::runtime_error {
 public:
  explicit BadState(const std::string& message) : std::runtime_error("Bad state: " + message) {}
};

// Destroys every handle it holds when it goes out of scope, whatever happened.
class PhysicalMonitorArray {
 public:
  PhysicalMonitorArray(PhysicalMonitorApi& api, std::size_t count) : api_(api), handles_(count, 0) {}
  PhysicalMonitorArray(const PhysicalMonitorArray&) = delete;
  PhysicalMonitorArray& operator=(const PhysicalMonitorArray&) = delete;
  ~PhysicalMonitorArray() { release(); }

  void release() {
    for (auto& handle : handles_) {
      if (handle != 0) api_.destroyPhysicalMonitor(handle);
      handle = 0;
    }
  }
  std::span<PhysicalMonitorHandle> handles() { return handles_; }

 private:
  PhysicalMonitorApi& api_;
  std::vector<PhysicalMonitorHandle> handles_;
};

}  // namespace

MonitorCoord monitorCoordOf(const Monitor& monitor) {
  return MonitorCoord{static_cast<int>(std::lround(monitor.position.x + monitor.size.width / 2)),
                      static_cast<int>(std::lround(monitor.position.y + monitor.size.height / 2)), monitor.physicalIndex};
}

PhysicalMonitorTransport::PhysicalMonitorTransport(std::shared_ptr<PhysicalMonitorApi> api, Sleep sleep)
    : api_(std::move(api)), sleep_(std::move(sleep)) {}

PhysicalMonitorTransport::Sleep PhysicalMonitorTransport::defaultSleep() {
  return [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
}

template <class Action>
auto PhysicalMonitorTransport::withPhysicalMonitorSync(MonitorCoord coord, Action action) {
  const DesktopRect rect{coord.x, coord.y, coord.x + 1, coord.y + 1};
  const auto display = api_->monitorFromRect(rect);
  if (display == 0) {
    throw BadState("MonitorFromRect returned NULL for (" + std::to_string(coord.x) + ", " + std::to_string(coord.y) + ")");
  }
  std::uint32_t count = 0;
  if (!api_->numberOfPhysicalMonitors(display, count) || count == 0) {
    throw BadState("GetNumberOfPhysicalMonitorsFromHMONITOR failed");
  }
  PhysicalMonitorArray monitors(*api_, count);
  // A stale index (the group shrank since enumeration) falls back to the first monitor.
  const auto index = coord.index >= 0 && static_cast<std::uint32_t>(coord.index) < count ? static_cast<std::size_t>(coord.index) : 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    monitors.release();
    if (!api_->physicalMonitors(display, monitors.handles())) throw BadState("GetPhysicalMonitorsFromHMONITOR failed");
    if (monitors.handles()[index] != 0) break;
  }
  const auto handle = monitors.handles()[index];
  if (handle == 0) throw BadState("Physical monitor handle is NULL after retry (DDC/CI may not be available)");
  return action(handle);
}

VcpReadResult PhysicalMonitorTransport::readVcpSync(const Monitor& monitor, std::uint8_t code) {
  try {
    return withPhysicalMonitorSync(monitorCoordOf(monitor), [&](PhysicalMonitorHandle handle) {
      for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        if (attempt > 1) sleep_(kPauseBetweenReadAttempts);
        std::uint32_t current = 0;
        std::uint32_t maximum = 0;
        if (api_->getVcpFeatureAndReply(handle, code, current, maximum)) return VcpReadResult{current, maximum, true, std::nullopt};
      }
      return VcpReadResult{0, 0, false,
                           "GetVCPFeatureAndVCPFeatureReply failed (after " + std::to_string(kReadAttempts) + " attempt(s))"};
    });
  } catch (const std::exception& error) {
    return VcpReadResult{0, 0, false, std::string(error.what())};
  }
}

VcpWriteResult PhysicalMonitorTransport::writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) {
  try {
    // A write is sent once: DDC/CI has no reply to tell a lost write from a taken one, and
    // resending commands such as a factory reset is not harmless.
    return withPhysicalMonitorSync(monitorCoordOf(monitor), [&](PhysicalMonitorHandle handle) {
      if (api_->setVcpFeature(handle, code, value)) return VcpWriteResult{true, std::nullopt};
      return VcpWriteResult{false, "SetVCPFeature failed (after " + std::to_string(kWriteAttempts) + " attempt(s))"};
    });
  } catch (const std::exception& error) {
    return VcpWriteResult{false, std::string(error.what())};
  }
}

}  // namespace dravolin
