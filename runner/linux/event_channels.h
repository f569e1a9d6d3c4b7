#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/kelvane_app.h"

namespace dravolin::runner {

inline constexpr std::string_view kInstanceEventsChannel = "kelvane/instance_events";

// The runner's side of KelvaneEventChannels. Events sent while no sink is attached are held
// (up to kMaxHeldEvents, later ones are dropped) and delivered in order on attach. Any thread
// may send; sink calls are serialised, and detach waits for a call in progress, so no call
// reaches a sink after its detach has returned. A sink may attach or detach from inside its
// own call.
class EventChannels {
 public:
  static constexpr std::size_t kMaxHeldEvents = 64;

  EventChannels();
  EventChannels(const EventChannels&) = delete;
  EventChannels& operator=(const EventChannels&) = delete;

  // The table handed to the application; valid as long as this object.
  [[nodiscard]] const KelvaneEventChannels* table() const { return &table_; }

  void send(std::string_view channel, std::string_view event);
  void attach(KelvaneEventSink sink, void* sinkContext);
  void detach();

 private:
  // The recursive mutex lets a sink detach or re-attach from inside its call.
  std::recursive_mutex mutex_;
  KelvaneEventSink sink_ = nullptr;
  void* sinkContext_ = nullptr;
  std::vector<std::pair<std::string, std::string>> held_;
  KelvaneEventChannels table_{};
};

}  // namespace dravolin::runner
