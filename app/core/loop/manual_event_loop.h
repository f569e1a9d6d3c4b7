#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "core/loop/event_loop.h"

namespace dravolin {

// An event loop on virtual time for tests: nothing happens until the test drives it, and an
// hour of timers runs in microseconds. Worker threads may `post`; `waitForPost` lets a test
// wait (in real time) for such a post to arrive.
class ManualEventLoop final : public EventLoop {
 public:
  void post(Task task) override;
  void postAfterFrame(Task task) override;
  [[nodiscard]] TimePoint now() const override { return now_; }

  // Runs posted tasks, including those they post, until none is left.
  void runPending();
  // Moves virtual time forward by `delta`, firing due timers in order and running the tasks
  // posted by each before the next fires.
  void advance(Duration delta);
  // Produces one frame: runs pending tasks, then the after-frame tasks queued before it.
  void renderFrame();
  // Waits in real time until a task has been posted (true) or `timeout` has passed (false).
  bool waitForPost(std::chrono::milliseconds timeout);

  [[nodiscard]] std::size_t activeTimerCount() const;
  [[nodiscard]] std::size_t pendingFrameTaskCount() const { return frameTasks_.size(); }

 protected:
  void schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) override;

 private:
  bool firstDueTimer(TimePoint limit);

  TimePoint now_{};
  std::uint64_t nextTimerSequence_ = 0;
  std::map<std::pair<TimePoint, std::uint64_t>, std::shared_ptr<detail::TimerSlot>> timers_;
  std::vector<Task> frameTasks_;

  std::mutex postedMutex_;
  std::condition_variable postedChanged_;
  std::deque<Task> posted_;
};

}  // namespace dravolin
