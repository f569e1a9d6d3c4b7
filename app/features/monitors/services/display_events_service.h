#pragma once

#include <memory>
#include <string_view>

#include "core/providers/provider_container.h"
#include "features/monitors/model/display_event.h"
#include "features/monitors/state/event_stream.h"

namespace dravolin {

// The display-change events that the runner forwards from its display event channel.
// Everything here runs on the loop thread: the runner posts each channel value there before
// handing it to `deliver`.
class DisplayEventsService {
 public:
  // The one instance the runner feeds.
  static DisplayEventsService& instance();

  EventStream<DisplayEvent>& events() { return events_; }

  // Decodes one channel value and passes it to the listeners.
  void deliver(std::string_view channelValue) { events_.emit(displayEventFromChannelValue(channelValue)); }

 private:
  EventStream<DisplayEvent> events_;
};

// The shared instance by default; tests give each container its own.
inline const Provider<DisplayEventsService> displayEventsServiceProvider{
    "displayEventsServiceProvider", [](ProviderContainer&) {
      // Not owned: the instance outlives every container.
      return std::shared_ptr<DisplayEventsService>(std::shared_ptr<void>(), &DisplayEventsService::instance());
    }};

}  // namespace dravolin
