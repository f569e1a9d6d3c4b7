#include "features/shell/instance_request_handler.h"

namespace dravolin {

InstanceRequestHandler::InstanceRequestHandler(EventLoop& loop, InstanceEventsService& events,
                                               std::shared_ptr<TrayCoordinator> tray)
    : loop_(loop), tray_(std::move(tray)) {
  subscription_ = events.events().listen([tray = tray_](const InstanceEvent& event) {
    (void)(event == InstanceEvent::activate ? tray->restoreWindow() : tray->exitApp());
  });
}

InstanceRequestHandler::~InstanceRequestHandler() { (void)dispose(); }

Future<void> InstanceRequestHandler::dispose() {
  subscription_.reset();
  return Future<void>::ready(loop_);
}

}  // namespace dravolin
