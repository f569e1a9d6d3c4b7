#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/kelvane_app.h"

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

  // True when the event reached the sink or is held for the next one; false when it was
  // dropped (the channels are closed, or too many are held).
  bool send(std::string_view channel, std::string_view event);
  void attach(KelvaneEventSink sink, void* sinkContext);
  void detach();
  // Detaches for good, as detach() does, and drops what is held: later events are refused
  // and later attaches ignored. Refusing in the same step as detaching is what lets a sender
  // tell "the application has it" from "nobody ever will".
  void close();

 private:
  // The recursive mutex lets a sink detach or re-attach from inside its call.
  std::recursive_mutex mutex_;
  KelvaneEventSink sink_ = nullptr;
  void* sinkContext_ = nullptr;
  bool closed_ = false;
  std::vector<std::pair<std::string, std::string>> held_;
  KelvaneEventChannels table_{};
};

}  // namespace dravolin::runner
