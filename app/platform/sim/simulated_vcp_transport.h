#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "features/monitors/vcp/vcp_transport.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {

// DDC/CI straight to a simulated fleet's monitors, found by the monitor's id. Reads get a
// second try after 50 ms like the real back-ends; a write is sent once.
class SimulatedVcpTransport final : public VcpTransport {
 public:
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  explicit SimulatedVcpTransport(std::shared_ptr<const SimulatedFleet> fleet, Sleep sleep = nullptr);

  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) override;

 private:
  // The fleet's monitor behind `monitor`, or null when it is unknown or has vanished.
  [[nodiscard]] SimulatedMonitor* find(const Monitor& monitor) const;

  std::shared_ptr<const SimulatedFleet> fleet_;
  Sleep sleep_;
};

}  // namespace dravolin
