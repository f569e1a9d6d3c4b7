#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace dravolin {

using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;
using Task = std::function<void()>;

namespace detail {
struct TimerSlot {
  Task task;
  bool done = false;  // fired or cancelled
  // Set by a loop that keeps a timer of its own for the slot: stops it when the slot is
  // cancelled, so an idle application is not woken by timers nobody waits for.
  std::function<void()> release;
};
}  // namespace detail

// A single-shot timer handle. Destroying or cancelling it guarantees the task will not run,
// so an owner that holds its timers as members can never be called back after it is gone.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::TimerSlot> slot) : slot_(std::move(slot)) {}
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  void cancel();
  [[nodiscard]] bool isActive() const { return slot_ && !slot_->done; }

 private:
  std::shared_ptr<detail::TimerSlot> slot_;
};

// The one thread that owns application state runs this loop. Only `post` may be called from
// other threads; everything else belongs to the loop thread.
class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Runs `task` on the loop thread after the tasks already posted.
  virtual void post(Task task) = 0;
  // Runs `task` once the next frame has been produced (or at once where there are no frames).
  virtual void postAfterFrame(Task task) = 0;
  [[nodiscard]] virtual TimePoint now() const = 0;

  [[nodiscard]] Timer startTimer(Duration delay, Task task);

 protected:
  // Runs `slot->task` at `due` unless the slot is done by then; timers due at the same time
  // fire in the order they were started.
  virtual void schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) = 0;
};

}  // namespace dravolin
