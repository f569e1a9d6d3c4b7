#pragma once

#include <chrono>
#include <functional>

#include "core/loop/blocking_event_loop.h"

namespace dravolin::testing {

// Runs `loop` until `done` holds or `timeout` passes, waking every 5 ms to look, since what it
// waits for may come from another thread's post.
inline bool waitFor(BlockingEventLoop& loop, const std::function<bool()>& done,
                    Duration timeout = std::chrono::seconds(10)) {
  const auto deadline = loop.now() + timeout;
  while (!done() && loop.now() < deadline) {
    bool woke = false;
    auto tick = loop.startTimer(std::chrono::milliseconds(5), [&] { woke = true; });
    loop.runUntil([&] { return woke || done(); });
  }
  return done();
}

// Runs `loop` for `duration`.
inline void runFor(BlockingEventLoop& loop, Duration duration) {
  const auto until = loop.now() + duration;
  (void)waitFor(loop, [&] { return loop.now() >= until; }, duration + std::chrono::seconds(1));
}

}  // namespace dravolin::testing
