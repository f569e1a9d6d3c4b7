#include "runner/windows/event_channel.h"

#include <utility>

namespace dravolin::runner {

void EventChannel::open(const EngineApi& api, KelvaneViewController* controller, const char* name) {
  close();
  api_ = &api;
  const KelvaneStreamHandler handler{this, &EventChannel::onListen, &EventChannel::onCancel};
  channel_ = api.createEventChannel(controller, name, &handler);
}

void EventChannel::send(const char* event) {
  if (sink_ != nullptr) api_->sendSuccess(sink_, event);
}

void EventChannel::close() {
  dropSink();
  if (channel_ != nullptr) api_->destroyEventChannel(std::exchange(channel_, nullptr));
}

void EventChannel::dropSink() {
  if (sink_ != nullptr) api_->destroySink(std::exchange(sink_, nullptr));
}

void EventChannel::onListen(void* userData, KelvaneEventSink* sink) {
  auto& channel = *static_cast<EventChannel*>(userData);
  channel.dropSink();  // one listener at a time: a new one replaces the old
  channel.sink_ = sink;
}

void EventChannel::onCancel(void* userData) { static_cast<EventChannel*>(userData)->dropSink(); }

}  // namespace dravolin::runner
