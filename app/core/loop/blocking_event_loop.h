#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "core/loop/event_loop.h"

namespace dravolin {

// A real-time event loop for programs without a GUI toolkit (the command-line tool,
// benchmarks): the calling thread runs it until a condition holds. There are no frames, so
// after-frame tasks simply run as posted tasks.
class BlockingEventLoop final : public EventLoop {
 public:
  void post(Task task) override;
  void postAfterFrame(Task task) override { post(std::move(task)); }
  [[nodiscard]] TimePoint now() const override;

  // Runs tasks and timers, sleeping in between, until `done()` is true.
  void runUntil(const std::function<bool()>& done);

 protected:
  void schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) override;

 private:
  bool runOneTask();
  bool fireOneDueTimer();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> posted_;
  std::uint64_t nextTimerSequence_ = 0;
  std::map<std::pair<TimePoint, std::uint64_t>, std::shared_ptr<detail::TimerSlot>> timers_;
};

}  // namespace dravolin
