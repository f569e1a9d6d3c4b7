#include "platform/windows/windows_platform.h"

#include "core/loop/event_loop_provider.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/physical_monitor_transport.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/windows/dxva2_physical_monitor_api.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_monitor_service.h"

namespace dravolin {

void useWindowsPlatform(ProviderContainer& container) {
  const auto win32 = std::make_shared<Win32>();
  container.overrideFactory(monitorServiceProvider, [win32](ProviderContainer& scope) -> std::shared_ptr<MonitorService> {
    return std::make_shared<WindowsMonitorService>(scope.read(eventLoopProvider), win32);
  });
  container.overrideWith(vcpTransportProvider, std::shared_ptr<VcpTransport>(std::make_shared<PhysicalMonitorTransport>(
                                                   std::make_shared<Dxva2PhysicalMonitorApi>(win32))));
}

}  // namespace dravolin
