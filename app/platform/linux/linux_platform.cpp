#include "platform/linux/linux_platform.h"

#include "core/loop/event_loop_provider.h"
#include "core/loop/loop_mailbox.h"
#include "features/monitors/services/display_events_service.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/linux/ddc/linux_i2c_device.h"
#include "platform/linux/display/linux_monitor_service.h"
#include "platform/linux/events/linux_device_events.h"
#include "platform/linux/linux_vcp_transport.h"

namespace dravolin {

namespace {

// The monitor service with the watcher whose events make it enumerate again: they live and go
// together.
struct WatchedMonitorService {
  std::shared_ptr<LinuxMonitorService> service;
  std::shared_ptr<LoopMailbox> mailbox;
  std::unique_ptr<LinuxDeviceEvents> events;

  ~WatchedMonitorService() {
    events.reset();  // joins the watcher thread
    mailbox->close();
  }
};

}  // namespace

void useLinuxPlatform(ProviderContainer& container, DesktopScreensSource screens, bool watchDeviceEvents) {
  const auto buses = std::make_shared<DdcBusTable>();
  const auto opener = std::make_shared<LinuxI2cBusOpener>();
  const auto locks = std::make_shared<I2cBusLocks>();
  const auto transport = std::make_shared<LinuxVcpTransport>(buses, opener, locks, DdcAccessPaths{}.sysfsRoot);
  container.overrideFactory(monitorServiceProvider, [=](ProviderContainer& scope) -> std::shared_ptr<MonitorService> {
    auto& loop = scope.read(eventLoopProvider);
    auto watched = std::make_shared<WatchedMonitorService>();
    watched->service =
        std::make_shared<LinuxMonitorService>(loop, DdcAccessPaths{}, opener, locks, buses, transport, screens);
    watched->mailbox = LoopMailbox::create(loop);
    if (watchDeviceEvents) {
      auto& displayEvents = scope.read(displayEventsServiceProvider);
      watched->events = std::make_unique<LinuxDeviceEvents>(
          [mailbox = watched->mailbox, &displayEvents](std::string_view kind) {
            mailbox->post([&displayEvents, kind = std::string(kind)] { displayEvents.deliver(kind); });
          });
    }
    return std::shared_ptr<MonitorService>(watched, watched->service.get());
  });
  container.overrideWith(vcpTransportProvider, std::shared_ptr<VcpTransport>(transport));
}

}  // namespace dravolin
