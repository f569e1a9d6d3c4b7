#include "platform/windows/windows_platform.h"

#include "core/loop/event_loop_provider.h"
#include "features/home/identify_service.h"
#include "features/monitors/services/monitor_service.h"
#include "platform/windows/physical_monitor_transport.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "features/tray/tray_service.h"
#include "platform/windows/dxva2_physical_monitor_api.h"
#include "platform/windows/tray_worker.h"
#include "platform/windows/win32.h"
#include "platform/windows/window_placement.h"
#include "platform/windows/windows_identify_service.h"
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

void useWindowsDesktopServices(ProviderContainer& container) {
  // The service's destructor asks its worker to remove the icon and end.
  container.overrideFactory(trayServiceProvider, [](ProviderContainer& scope) {
    return createTrayService(scope.read(eventLoopProvider));
  });
  container.overrideFactory(identifyServiceProvider, [](ProviderContainer& scope) -> std::shared_ptr<IdentifyService> {
    return std::make_shared<WindowsIdentifyService>(scope.read(eventLoopProvider));
  });
}

void centerWindowOnCursorScreen() {
  Win32 win32;
  centerWindowOnCursorScreen(win32);
}

}  // namespace dravolin
