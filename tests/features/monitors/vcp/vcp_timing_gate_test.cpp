#include "features/monitors/vcp/vcp_timing_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class VcpTimingGateTest : public ::testing::Test {
 protected:
  // An operation that records when it started and finishes after `duration`.
  std::function<Future<int>()> timedOp(std::string name, Duration duration, int result = 0) {
    return [this, name = std::move(name), duration, result] {
      starts_.push_back({name, loop_.now() - origin_});
      Promise<int> promise(loop_);
      timers_.push_back(loop_.startTimer(duration, [promise, result] { promise.resolve(result); }));
      return promise.future();
    };
  }

  struct Start {
    std::string name;
    Duration at;
    friend bool operator==(const Start&, const Start&) = default;
  };

  ManualEventLoop loop_;
  TimePoint origin_ = loop_.now();
  VcpTimingGate gate_{loop_};
  std::vector<Start> starts_;
  std::vector<Timer> timers_;
};

TEST_F(VcpTimingGateTest, WaitingOpsRunByPriorityThenCallOrderWithSpacingAfterEach) {
  gate_.guard<int>(milliseconds(50), timedOp("running", milliseconds(100)), VcpPriority::low);
  gate_.guard<int>(milliseconds(50), timedOp("low", milliseconds(10)), VcpPriority::low);
  gate_.guard<int>(milliseconds(50), timedOp("normal-1", milliseconds(10)), VcpPriority::normal);
  gate_.guard<int>(milliseconds(50), timedOp("high", milliseconds(10)), VcpPriority::high);
  gate_.guard<int>(milliseconds(50), timedOp("normal-2", milliseconds(10)), VcpPriority::normal);
  loop_.advance(seconds(2));

  EXPECT_EQ(starts_, (std::vector<Start>{{"running", milliseconds(0)},
                                         {"high", milliseconds(150)},
                                         {"normal-1", milliseconds(210)},
                                         {"normal-2", milliseconds(270)},
                                         {"low", milliseconds(330)}}));
}

TEST_F(VcpTimingGateTest, SpacingChosenByAnOpHoldsBackWhateverComesNext) {
  std::optional<int> result;
  gate_.guard<int>(seconds(5), timedOp("reset", milliseconds(20), 7), VcpPriority::high)
      .then([&](int value) { result = value; });
  gate_.guard<int>(milliseconds(50), timedOp("next", milliseconds(10)), VcpPriority::high);
  loop_.advance(milliseconds(20));
  EXPECT_EQ(result, 7);
  EXPECT_EQ(gate_.nextAllowedAt() - origin_, milliseconds(5020));
  loop_.advance(seconds(10));
  EXPECT_EQ(starts_.back(), (Start{"next", milliseconds(5020)}));
}

TEST_F(VcpTimingGateTest, CancelByTagCompletesQueuedOpsAndLeavesTheRunningOne) {
  std::vector<std::string> outcomes;
  auto record = [&](std::string name) {
    return [&outcomes, name](const Result<int>& result) {
      outcomes.push_back(name + (result.ok() ? " ok" : " " + result.error().message));
    };
  };
  gate_.guard<int>(milliseconds(50), timedOp("running", milliseconds(100)), VcpPriority::normal, "mon|16")
      .whenSettled(record("running"));
  gate_.guard<int>(milliseconds(50), timedOp("a", milliseconds(10)), VcpPriority::normal, "mon|16").whenSettled(record("a"));
  gate_.guard<int>(milliseconds(50), timedOp("other", milliseconds(10)), VcpPriority::normal, "mon|18")
      .whenSettled(record("other"));
  gate_.guard<int>(milliseconds(50), timedOp("b", milliseconds(10)), VcpPriority::low, "mon|16").whenSettled(record("b"));

  EXPECT_EQ(gate_.cancelByTag("mon|16"), 2u);
  EXPECT_EQ(gate_.cancelByTag("mon|16"), 0u);
  loop_.advance(seconds(1));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"a VcpCancelledException(tag=mon|16)",
                                                "b VcpCancelledException(tag=mon|16)", "running ok", "other ok"}));
  EXPECT_EQ(starts_.size(), 2u);
}

TEST_F(VcpTimingGateTest, AnOpThatNeverEndsTimesOutAfterThirtySecondsAndTheGateMovesOn) {
  std::optional<Error> error;
  Promise<int> never(loop_);
  gate_.guard<int>(milliseconds(50), [never] { return never.future(); }, VcpPriority::normal)
      .whenSettled([&](const Result<int>& result) {
        if (!result.ok()) error = result.error();
      });
  gate_.guard<int>(milliseconds(50), timedOp("after", milliseconds(10)), VcpPriority::normal);
  loop_.advance(seconds(29));
  EXPECT_FALSE(error.has_value());
  loop_.advance(seconds(2));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, Error::Kind::timeout);
  EXPECT_EQ(starts_.back(), (Start{"after", milliseconds(30050)}));
}

}  // namespace
}  // namespace dravolin
