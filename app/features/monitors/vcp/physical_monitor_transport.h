#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "features/monitors/vcp/physical_monitor_api.h"
#include "features/monitors/vcp/vcp_transport.h"

namespace dravolin {

// DDC/CI over the monitor configuration calls: find the display at the monitor's centre,
// open its physical monitors, pick ours by index, run the command (reads get a second try
// after 50 ms) and release every handle on every path.
class PhysicalMonitorTransport final : public VcpTransport {
 public:
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  explicit PhysicalMonitorTransport(std::shared_ptr<PhysicalMonitorApi> api, Sleep sleep = defaultSleep());

  VcpReadResult readVcpSync(MonitorCoord coord, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(MonitorCoord coord, std::uint8_t code, std::uint32_t value) override;

  static Sleep defaultSleep();

 private:
  template <class Action>
  auto withPhysicalMonitorSync(MonitorCoord coord, Action action);

  std::shared_ptr<PhysicalMonitorApi> api_;
  Sleep sleep_;
};

}  // namespace dravolin
