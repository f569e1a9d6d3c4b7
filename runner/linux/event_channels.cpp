#include "runner/linux/event_channels.h"

namespace dravolin::runner {
namespace {

EventChannels& channelsOf(void* runnerContext) { return *static_cast<EventChannels*>(runnerContext); }

}  // namespace

EventChannels::EventChannels() {
  table_.runnerContext = this;
  table_.attach = [](void* runnerContext, KelvaneEventSink sink, void* sinkContext) {
    channelsOf(runnerContext).attach(sink, sinkContext);
  };
  table_.detach = [](void* runnerContext) { channelsOf(runnerContext).detach(); };
}

bool EventChannels::send(std::string_view channel, std::string_view event) {
  const std::lock_guard lock(mutex_);
  if (closed_) return false;
  if (sink_ == nullptr) {
    if (held_.size() >= kMaxHeldEvents) return false;
    held_.emplace_back(channel, event);
    return true;
  }
  // Copies give the sink terminated strings that stay valid for the whole call.
  const std::string channelText(channel);
  const std::string eventText(event);
  sink_(sinkContext_, channelText.c_str(), eventText.c_str());
  return true;
}

void EventChannels::attach(KelvaneEventSink sink, void* sinkContext) {
  const std::lock_guard lock(mutex_);
  if (closed_) return;
  sink_ = sink;
  sinkContext_ = sinkContext;
  // One at a time from the front: the sink may detach (the rest stays held) or attach again
  // (which delivers the rest itself) during any of these calls.
  while (sink_ != nullptr && !held_.empty()) {
    const auto event = std::move(held_.front());
    held_.erase(held_.begin());
    sink_(sinkContext_, event.first.c_str(), event.second.c_str());
  }
}

void EventChannels::detach() {
  const std::lock_guard lock(mutex_);
  sink_ = nullptr;
  sinkContext_ = nullptr;
}

void EventChannels::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  sink_ = nullptr;
  sinkContext_ = nullptr;
  held_.clear();
}

}  // namespace dravolin::runner
