#include "platform/sim/simulated_platform.h"

#include "core/loop/event_loop_provider.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/physical_monitor_transport.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/sim/simulated_monitor_service.h"
#include "platform/sim/simulated_physical_monitor_api.h"

namespace dravolin {

void useSimulatedFleet(ProviderContainer& container, std::shared_ptr<const SimulatedFleet> fleet) {
  auto api = std::make_shared<SimulatedPhysicalMonitorApi>(fleet);
  container.overrideFactory(monitorServiceProvider, [fleet, api](ProviderContainer& scope) -> std::shared_ptr<MonitorService> {
    return std::make_shared<SimulatedMonitorService>(scope.read(eventLoopProvider), fleet, api);
  });
  container.overrideWith(vcpTransportProvider, std::shared_ptr<VcpTransport>(std::make_shared<PhysicalMonitorTransport>(api)));
}

}  // namespace dravolin
