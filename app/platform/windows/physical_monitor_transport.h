#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "features/monitors/vcp/vcp_transport.h"
#include "platform/windows/physical_monitor_api.h"

namespace dravolin {

// What the monitor configuration calls find a physical monitor by: the monitor's centre in
// desktop pixels and its index among the physical monitors sharing that desktop rectangle.
struct MonitorCoord {
  int x = 0;
  int y = 0;
  int index = 0;
  friend bool operator==(const MonitorCoord&, const MonitorCoord&) = default;
};

// The monitor's centre, rounded half away from zero, and its physical index.
MonitorCoord monitorCoordOf(const Monitor& monitor);

// DDC/CI over the monitor configuration calls: find the display at the monitor's centre,
// open its physical monitors, pick ours by index, run the command (reads get a second try
// after 50 ms) and release every handle on every path.
class PhysicalMonitorTransport final : public VcpTransport {
 public:
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  explicit PhysicalMonitorTransport(std::shared_ptr<PhysicalMonitorApi> api, Sleep sleep = defaultSleep());

  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) override;

  static Sleep defaultSleep();

 private:
  template <class Action>
  auto withPhysicalMonitorSync(MonitorCoord coord, Action action);

  std::shared_ptr<PhysicalMonitorApi> api_;
  Sleep sleep_;
};

}  // namespace dravolin
