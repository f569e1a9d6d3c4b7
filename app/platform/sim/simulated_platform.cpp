#include "platform/sim/simulated_platform.h"

#include "core/loop/event_loop_provider.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/sim/simulated_monitor_service.h"
#include "platform/sim/simulated_vcp_transport.h"

namespace dravolin {

void useSimulatedFleet(ProviderContainer& container, std::shared_ptr<const SimulatedFleet> fleet) {
  container.overrideFactory(monitorServiceProvider, [fleet](ProviderContainer& scope) -> std::shared_ptr<MonitorService> {
    return std::make_shared<SimulatedMonitorService>(scope.read(eventLoopProvider), fleet);
  });
  container.overrideWith(vcpTransportProvider, std::shared_ptr<VcpTransport>(std::make_shared<SimulatedVcpTransport>(fleet)));
}

}  // namespace dravolin
