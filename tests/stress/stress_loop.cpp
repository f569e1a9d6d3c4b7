#include "stress_loop.h"

namespace dravolin::stress {

void StressLoop::post(Task task) {
  tracker_.postMade(!onLoopThread());
  inner_.post([this, task = std::move(task)] {
    task();
    tracker_.postRan();
  });
  tracker_.notify();
}

void StressLoop::schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) {
  const auto key = nextTimer_++;
  due_.emplace(due, slot);
  innerTimers_.emplace(key, inner_.startTimer(due - inner_.now(), [this, key, slot] {
    innerTimers_.erase(key);
    tracker_.setNow(inner_.now());
    if (slot->done) return;
    slot->done = true;
    auto task = std::move(slot->task);
    task();
  }));
}

void StressLoop::advanceTo(TimePoint target) {
  inner_.advance(target - inner_.now());
  tracker_.setNow(inner_.now());
}

std::optional<TimePoint> StressLoop::nextDue() {
  while (!due_.empty()) {
    const auto first = due_.begin();
    const auto slot = first->second.lock();
    if (slot && !slot->done) return first->first;
    due_.erase(first);
  }
  return std::nullopt;
}

}  // namespace dravolin::stress
