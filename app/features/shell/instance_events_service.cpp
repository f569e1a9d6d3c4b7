#include "features/shell/instance_events_service.h"

namespace dravolin {

std::optional<InstanceEvent> parseInstanceEvent(std::string_view text) {
  if (text == "activate") return InstanceEvent::activate;
  if (text == "uninstall") return InstanceEvent::uninstall;
  return std::nullopt;
}

InstanceEventsService& InstanceEventsService::instance() {
  static InstanceEventsService service;
  return service;
}

void InstanceEventsService::deliver(std::string_view channelValue) {
  if (const auto event = parseInstanceEvent(channelValue)) events_.emit(*event);
}

}  // namespace dravolin
