#include "core/loop/manual_event_loop.h"

#include <algorithm>

namespace dravolin {

void ManualEventLoop::post(Task task) {
  {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
  }
  postedChanged_.notify_all();
}

void ManualEventLoop::postAfterFrame(Task task) { frameTasks_.push_back(std::move(task)); }

void ManualEventLoop::schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) {
  timers_.emplace(std::pair{due, nextTimerSequence_++}, std::move(slot));
}

void ManualEventLoop::runPending() {
  for (;;) {
    Task task;
    {
      std::lock_guard lock(postedMutex_);
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
  }
}

bool ManualEventLoop::firstDueTimer(TimePoint limit) {
  while (!timers_.empty()) {
    auto first = timers_.begin();
    if (first->first.first > limit) return false;
    auto slot = std::move(first->second);
    now_ = std::max(now_, first->first.first);
    timers_.erase(first);
    if (slot->done) continue;
    slot->done = true;
    auto task = std::move(slot->task);
    task();
    return true;
  }
  return false;
}

void ManualEventLoop::advance(Duration delta) {
  const TimePoint target = now_ + delta;
  runPending();
  while (firstDueTimer(target)) runPending();
  now_ = target;
}

void ManualEventLoop::renderFrame() {
  runPending();
  auto tasks = std::exchange(frameTasks_, {});
  for (auto& task : tasks) {
    task();
    runPending();
  }
}

bool ManualEventLoop::waitForPost(std::chrono::milliseconds timeout) {
  std::unique_lock lock(postedMutex_);
  return postedChanged_.wait_for(lock, timeout, [this] { return !posted_.empty(); });
}

std::size_t ManualEventLoop::activeTimerCount() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& entry) { return !entry.second->done; }));
}

}  // namespace dravolin
