#include "core/async/future.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"

namespace dravolin {
namespace {

TEST(Future, ContinuationsRunOnTheLoopInAttachOrderEvenWhenAlreadySettled) {
  ManualEventLoop loop;
  Promise<int> promise(loop);
  std::vector<std::string> order;
  promise.future().then([&](int value) { order.push_back("first " + std::to_string(value)); });
  promise.resolve(7);
  promise.future().then([&](int value) { order.push_back("second " + std::to_string(value)); });
  EXPECT_TRUE(order.empty()) << "continuations never run inside resolve or then";
  loop.runPending();
  EXPECT_EQ(order, (std::vector<std::string>{"first 7", "second 7"}));
}

TEST(Future, ThenChainsValuesAndFlattensReturnedFutures) {
  ManualEventLoop loop;
  Promise<int> source(loop);
  Promise<std::string> inner(loop);
  std::string outcome;
  source.future()
      .then([](int value) { return value * 2; })
      .then([&](int doubled) {
        outcome = std::to_string(doubled);
        return inner.future();
      })
      .then([&](const std::string& text) { outcome += "," + text; });
  source.resolve(21);
  loop.runPending();
  EXPECT_EQ(outcome, "42");
  inner.resolve("done");
  loop.runPending();
  EXPECT_EQ(outcome, "42,done");
}

TEST(Future, ErrorsSkipThenAndReachWhenSettledWithTheirKind) {
  ManualEventLoop loop;
  Promise<int> promise(loop);
  bool thenRan = false;
  std::optional<Error> seen;
  promise.future()
      .then([&](int) { thenRan = true; })
      .whenSettled([&](const Result<void>& outcome) { seen = outcome.ok() ? std::nullopt : std::optional(outcome.error()); });
  promise.reject(Error::cancelled("cancelled"));
  loop.runPending();
  EXPECT_FALSE(thenRan);
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->isCancellation());
  EXPECT_EQ(seen->message, "cancelled");
}

// The settings store chains each write behind the previous one: a failure must not stop the
// next link, and the links must run strictly one after the other.
TEST(Future, WhenSettledChainKeepsGoingPastFailures) {
  ManualEventLoop loop;
  std::vector<std::string> log;
  Future<void> pending = Future<void>::ready(loop);
  std::vector<Promise<void>> writes;
  for (int i = 0; i < 3; ++i) {
    writes.emplace_back(loop);
    Promise<void> write = writes.back();
    pending = pending.whenSettled([&log, write, i](const Result<void>&) {
      log.push_back("start " + std::to_string(i));
      return write.future();
    }).whenSettled([](const Result<void>&) {});
  }
  loop.runPending();
  EXPECT_EQ(log, std::vector<std::string>{"start 0"});
  writes[0].reject(Error::failure("disk full"));
  loop.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"start 0", "start 1"}));
  writes[1].resolve();
  writes[2].resolve();
  loop.runPending();
  EXPECT_EQ(log.back(), "start 2");
  EXPECT_TRUE(pending.isReady());
}

}  // namespace
}  // namespace dravolin
