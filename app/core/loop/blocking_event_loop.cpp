#include "core/loop/blocking_event_loop.h"

namespace dravolin {

void BlockingEventLoop::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  wake_.notify_one();
}

TimePoint BlockingEventLoop::now() const {
  return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

void BlockingEventLoop::schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) {
  std::lock_guard lock(mutex_);
  timers_.emplace(std::pair{due, nextTimerSequence_++}, std::move(slot));
}

bool BlockingEventLoop::runOneTask() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return false;
    task = std::move(posted_.front());
    posted_.pop_front();
  }
  task();
  return true;
}

bool BlockingEventLoop::fireOneDueTimer() {
  std::shared_ptr<detail::TimerSlot> slot;
  {
    std::lock_guard lock(mutex_);
    if (timers_.empty() || timers_.begin()->first.first > now()) return false;
    slot = std::move(timers_.begin()->second);
    timers_.erase(timers_.begin());
  }
  if (!slot->done) {
    slot->done = true;
    auto task = std::move(slot->task);
    task();
  }
  return true;
}

void BlockingEventLoop::runUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (runOneTask() || fireOneDueTimer()) continue;
    std::unique_lock lock(mutex_);
    if (!posted_.empty()) continue;
    if (timers_.empty()) {
      wake_.wait(lock, [this] { return !posted_.empty(); });
    } else {
      const auto due = timers_.begin()->first.first;
      wake_.wait_until(lock, std::chrono::steady_clock::time_point(due.time_since_epoch()),
                       [this] { return !posted_.empty(); });
    }
  }
}

}  // namespace dravolin
