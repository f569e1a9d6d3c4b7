#include "core/async/background_thread.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace dravolin {
namespace {

// Never destroyed: its threads live as long as the process.
class BackgroundThreads {
 public:
  void start(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (jobs_.size() > idle_) {
      threads_.emplace_back([this] { serve(); });
    } else {
      jobWaiting_.notify_one();
    }
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      jobWaiting_.wait(lock, [this] { return !jobs_.empty(); });
      --idle_;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what the job captured is released before the thread counts as idle
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable jobWaiting_;
  std::deque<std::function<void()>> jobs_;
  std::size_t idle_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace

void startBackgroundThread(std::function<void()> job) {
  static auto* threads = new BackgroundThreads;
  threads->start(std::move(job));
}

}  // namespace dravolin
