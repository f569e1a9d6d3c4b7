#pragma once

#include <memory>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/ddc_ci_probe.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {

// Enumerates a simulated fleet the way the Windows enumeration does: one record per attached
// monitor (vanished ones are gone), named and attributed from its EDID, cloned monitors
// (same rectangle) in a duplicate group with physical indexes in order, the primary flag on
// the first monitor of the primary source, and DDC/CI support from a real probe of each
// group (its monitors asked for their MCCS version, with retries), group after group, on
// worker threads.
class SimulatedMonitorService final : public MonitorService {
 public:
  SimulatedMonitorService(EventLoop& loop, std::shared_ptr<const SimulatedFleet> fleet);
  ~SimulatedMonitorService() override;

  Future<std::vector<Monitor>> enumerateMonitors() override;

 private:
  struct Enumeration;

  void probeFrom(const std::shared_ptr<Enumeration>& run, std::size_t group);

  EventLoop& loop_;
  std::shared_ptr<const SimulatedFleet> fleet_;
  DdcCiProber prober_;
  // Continuations hold this weakly: one that runs after the service is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace dravolin
