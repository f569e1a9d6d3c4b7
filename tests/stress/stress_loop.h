#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "core/loop/manual_event_loop.h"
#include "worker_tracker.h"

namespace dravolin::stress {

// The manual, virtual-time loop as the stack under test sees it, with what the driver needs on
// top: every post is counted (so it knows when all have run), workers learn the virtual time at
// each timer, and the earliest pending timer is known, so time moves from one event to the next
// and never past a worker that is still busy.
class StressLoop final : public EventLoop {
 public:
  explicit StressLoop(WorkerTracker& tracker) : tracker_(tracker) {}

  void post(Task task) override;
  void postAfterFrame(Task task) override { inner_.postAfterFrame(std::move(task)); }
  [[nodiscard]] TimePoint now() const override { return inner_.now(); }

  void runPending() { inner_.runPending(); }
  // Fires the timers due up to `target` in order; workers then see `target`.
  void advanceTo(TimePoint target);
  // When the earliest timer that is still armed is due.
  [[nodiscard]] std::optional<TimePoint> nextDue();
  [[nodiscard]] bool onLoopThread() const { return std::this_thread::get_id() == loopThread_; }

 protected:
  void schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) override;

 private:
  WorkerTracker& tracker_;
  ManualEventLoop inner_;
  const std::thread::id loopThread_ = std::this_thread::get_id();
  std::uint64_t nextTimer_ = 0;
  std::map<std::uint64_t, Timer> innerTimers_;
  std::multimap<TimePoint, std::weak_ptr<detail::TimerSlot>> due_;
};

}  // namespace dravolin::stress
