#include "core/loop/blocking_event_loop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace dravolin {
namespace {

using std::chrono::milliseconds;

TEST(BlockingEventLoop, RunsTimersInRealTimeAndWakesForPostsFromOtherThreads) {
  BlockingEventLoop loop;
  std::vector<int> order;
  const auto start = loop.now();
  auto late = loop.startTimer(milliseconds(40), [&] { order.push_back(2); });
  auto early = loop.startTimer(milliseconds(20), [&] { order.push_back(1); });
  auto cancelled = loop.startTimer(milliseconds(10), [&] { order.push_back(99); });
  cancelled.cancel();
  std::thread worker([&] {
    std::this_thread::sleep_for(milliseconds(60));
    loop.post([&] { order.push_back(3); });
  });
  loop.runUntil([&] { return order.size() == 3; });
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(loop.now() - start, milliseconds(60));
}

}  // namespace
}  // namespace dravolin
