#pragma once

#include <memory>

#include "core/async/future.h"
#include "core/loop/event_loop_provider.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/shell/instance_events_service.h"
#include "features/tray/tray_coordinator.h"

namespace dravolin {

// Turns the runner's instance events into the tray coordinator's actions: a second launch
// brings the window back (from the tray too), an uninstaller ends the application. Each event
// is acted on as it arrives, without waiting for the previous action to finish.
class InstanceRequestHandler {
 public:
  InstanceRequestHandler(EventLoop& loop, InstanceEventsService& events, std::shared_ptr<TrayCoordinator> tray);
  ~InstanceRequestHandler();
  InstanceRequestHandler(const InstanceRequestHandler&) = delete;
  InstanceRequestHandler& operator=(const InstanceRequestHandler&) = delete;

  // Stops listening; runs on destruction too.
  Future<void> dispose();

 private:
  EventLoop& loop_;
  std::shared_ptr<TrayCoordinator> tray_;
  Subscription subscription_;
};

inline const Provider<InstanceRequestHandler> instanceRuntimeProvider{
    "instanceRuntimeProvider", [](ProviderContainer& container) {
      return std::make_shared<InstanceRequestHandler>(container.read(eventLoopProvider),
                                                      container.read(instanceEventsServiceProvider),
                                                      container.readShared(trayRuntimeProvider));
    }};

}  // namespace dravolin
