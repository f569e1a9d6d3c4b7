#include "core/loop/event_loop.h"

namespace dravolin {

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

void Timer::cancel() {
  if (slot_) {
    const bool pending = !slot_->done;
    slot_->done = true;
    slot_->task = nullptr;  // drop captured state now, not when the loop gets to it
    if (pending && slot_->release) slot_->release();
    slot_->release = nullptr;
    slot_.reset();
  }
}

Timer EventLoop::startTimer(Duration delay, Task task) {
  auto slot = std::make_shared<detail::TimerSlot>();
  slot->task = std::move(task);
  schedule(now() + (delay < Duration::zero() ? Duration::zero() : delay), slot);
  return Timer(std::move(slot));
}

}  // namespace dravolin
