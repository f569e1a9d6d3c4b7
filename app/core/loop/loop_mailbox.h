#pragma once

#include <memory>
#include <mutex>

#include "core/loop/event_loop.h"

namespace dravolin {

// Lets worker threads post results to a loop whose owner may already be gone: a worker that
// outlives its time limit keeps only the mailbox, and its late post is dropped once the
// owner has closed it.
class LoopMailbox {
 public:
  explicit LoopMailbox(EventLoop& loop) : loop_(&loop) {}

  static std::shared_ptr<LoopMailbox> create(EventLoop& loop) { return std::make_shared<LoopMailbox>(loop); }

  // Thread-safe. False when closed: the task is dropped unrun.
  bool post(Task task) {
    std::lock_guard lock(mutex_);
    if (!loop_) return false;
    loop_->post(std::move(task));
    return true;
  }

  // Called by the owner on the loop thread before it goes away.
  void close() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  EventLoop* loop_;
};

}  // namespace dravolin
