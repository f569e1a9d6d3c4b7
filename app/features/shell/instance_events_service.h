#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/providers/provider_container.h"
#include "features/monitors/state/event_stream.h"

namespace dravolin {

// What the runner asks of the running instance: a second launch wants the window in front,
// an uninstaller wants the application to end.
enum class InstanceEvent { activate, uninstall };

// "activate" and "uninstall"; anything else (a newer runner's request) is none.
std::optional<InstanceEvent> parseInstanceEvent(std::string_view text);

// The instance events the runner forwards from its instance event channel. The runner posts
// each channel value to the loop thread before handing it to `deliver`.
class InstanceEventsService {
 public:
  // The one instance the runner feeds.
  static InstanceEventsService& instance();

  EventStream<InstanceEvent>& events() { return events_; }

  // Passes a known request to the listeners and drops any other.
  void deliver(std::string_view channelValue);

 private:
  EventStream<InstanceEvent> events_;
};

// The shared instance by default; tests give each container its own.
inline const Provider<InstanceEventsService> instanceEventsServiceProvider{
    "instanceEventsServiceProvider", [](ProviderContainer&) {
      // Not owned: the instance outlives every container.
      return std::shared_ptr<InstanceEventsService>(std::shared_ptr<void>(), &InstanceEventsService::instance());
    }};

}  // namespace dravolin
