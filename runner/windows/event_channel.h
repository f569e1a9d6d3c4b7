#pragma once

#include "runner/windows/engine_library.h"

namespace dravolin::runner {

// The runner's end of one engine event channel: it holds the sink of the application's current
// listener and sends string events through it. Events sent while nobody listens are dropped.
// Not movable: the engine holds a pointer to it as the handler's user data.
class EventChannel {
 public:
  EventChannel() = default;
  ~EventChannel() { close(); }
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  // Creates the channel `name` on the engine of `controller`.
  void open(const EngineApi& api, KelvaneViewController* controller, const char* name);
  void send(const char* event);
  // Destroys the sink, then the channel. Does nothing when already closed.
  void close();

 private:
  static void onListen(void* userData, KelvaneEventSink* sink);
  static void onCancel(void* userData);
  void dropSink();

  const EngineApi* api_ = nullptr;
  KelvaneEventChannel* channel_ = nullptr;
  KelvaneEventSink* sink_ = nullptr;
};

}  // namespace dravolin::runner
