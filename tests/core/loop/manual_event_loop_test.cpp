#include "core/loop/manual_event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ManualEventLoop, TimersFireInDueOrderThenStartOrderAtVirtualTimes) {
  ManualEventLoop loop;
  std::vector<std::string> fired;
  const auto start = loop.now();
  auto late = loop.startTimer(seconds(5), [&] { fired.push_back("late@" + std::to_string((loop.now() - start).count())); });
  auto firstAt2 = loop.startTimer(seconds(2), [&] { fired.push_back("a"); });
  auto secondAt2 = loop.startTimer(seconds(2), [&] { fired.push_back("b"); });

  loop.advance(seconds(1));
  EXPECT_TRUE(fired.empty());
  loop.advance(seconds(10));
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "late@5000000"}));
  EXPECT_EQ(loop.now() - start, seconds(11));
  EXPECT_FALSE(late.isActive());
}

TEST(ManualEventLoop, CancelledOrDestroyedTimersNeverFire) {
  ManualEventLoop loop;
  int fired = 0;
  auto cancelled = loop.startTimer(milliseconds(10), [&] { ++fired; });
  { auto dropped = loop.startTimer(milliseconds(10), [&] { ++fired; }); }
  cancelled.cancel();
  auto replaced = loop.startTimer(milliseconds(10), [&] { ++fired; });
  replaced = loop.startTimer(milliseconds(20), [&] { fired += 100; });

  EXPECT_EQ(loop.activeTimerCount(), 1u);
  loop.advance(seconds(1));
  EXPECT_EQ(fired, 100);
}

TEST(ManualEventLoop, TaskPostedByATimerRunsBeforeTheNextTimer) {
  ManualEventLoop loop;
  std::vector<std::string> order;
  auto first = loop.startTimer(milliseconds(1), [&] {
    order.push_back("timer1");
    loop.post([&] { order.push_back("posted"); });
  });
  auto second = loop.startTimer(milliseconds(1), [&] { order.push_back("timer2"); });
  loop.advance(milliseconds(1));
  EXPECT_EQ(order, (std::vector<std::string>{"timer1", "posted", "timer2"}));
}

TEST(ManualEventLoop, TimerStartedByATimerUsesTheFiringTimeAsItsOrigin) {
  ManualEventLoop loop;
  const auto start = loop.now();
  TimePoint secondFiredAt{};
  Timer second;
  auto first = loop.startTimer(seconds(2), [&] {
    second = loop.startTimer(seconds(5), [&] { secondFiredAt = loop.now(); });
  });
  loop.advance(seconds(6));
  EXPECT_EQ(secondFiredAt, TimePoint{});
  loop.advance(seconds(1));
  EXPECT_EQ(secondFiredAt - start, seconds(7));
}

TEST(ManualEventLoop, AfterFrameTasksWaitForTheFrameAndLaterOnesForTheNext) {
  ManualEventLoop loop;
  std::vector<int> ran;
  loop.postAfterFrame([&] {
    ran.push_back(1);
    loop.postAfterFrame([&] { ran.push_back(2); });
  });
  loop.runPending();
  EXPECT_TRUE(ran.empty());
  loop.renderFrame();
  EXPECT_EQ(ran, std::vector<int>{1});
  loop.renderFrame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(ManualEventLoop, PostsFromOtherThreadsRunOnTheLoopInOrder) {
  ManualEventLoop loop;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) loop.post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  ASSERT_TRUE(loop.waitForPost(milliseconds(100)));
  loop.runPending();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(loop.waitForPost(milliseconds(1)));
}

}  // namespace
}  // namespace dravolin
