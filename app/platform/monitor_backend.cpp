#include "platform/monitor_backend.h"

#include "platform/sim/simulated_platform.h"
#if defined(_WIN32)
#include "platform/windows/windows_platform.h"
#elif defined(__linux__)
#include "platform/linux/linux_platform.h"
#endif

namespace dravolin {

void useMonitorBackend(ProviderContainer& container, const MonitorBackendChoice& choice) {
  if (choice.simulatedFleet) {
    useSimulatedFleet(container, choice.simulatedFleet);
    return;
  }
#if defined(_WIN32)
  useWindowsPlatform(container);
#elif defined(__linux__)
  useLinuxPlatform(container, choice.desktopScreens, choice.watchDeviceEvents);
#else
  throw MonitorBackendUnavailable("no monitor back-end is available on this system; use --simulate to try the simulated fleet");
#endif
}

}  // namespace dravolin
