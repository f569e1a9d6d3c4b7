#include "core/async/background_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace dravolin {
namespace {

// A count the jobs raise and the test waits on, shared with the jobs: a job may still be
// returning from its last call as the test ends.
struct Signals {
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
  bool released = false;

  void raise() {
    {
      const std::lock_guard lock(mutex);
      ++count;
    }
    changed.notify_all();
  }
  bool waitFor(int wanted) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= wanted; });
  }
};

// Each job ends while the next one starts: the pattern in which detached threads were seen to
// leave a new thread that never ran.
TEST(BackgroundThreadTest, EveryJobRunsWhenEachEndsAsTheNextStarts) {
  const auto signals = std::make_shared<Signals>();
  for (int i = 1; i <= 300; ++i) {
    startBackgroundThread([signals] { signals->raise(); });
    ASSERT_TRUE(signals->waitFor(i)) << "job " << i << " never ran";
  }
}

TEST(BackgroundThreadTest, AJobThatNeverReturnsHoldsUpNoOther) {
  const auto signals = std::make_shared<Signals>();
  startBackgroundThread([signals] {
    std::unique_lock lock(signals->mutex);
    signals->changed.wait(lock, [&] { return signals->released; });
  });
  startBackgroundThread([signals] { signals->raise(); });
  EXPECT_TRUE(signals->waitFor(1));
  {
    const std::lock_guard lock(signals->mutex);
    signals->released = true;
  }
  signals->changed.notify_all();
  startBackgroundThread([signals] { signals->raise(); });
  EXPECT_TRUE(signals->waitFor(2));
}

}  // namespace
}  // namespace dravolin
