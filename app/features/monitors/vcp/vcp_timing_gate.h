#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {

// Runs DDC/CI operations of all monitors one at a time, highest priority first and in call
// order within a priority, and keeps the spacing each operation asks for free after it ends
// (monitors need time to settle after a command). A waiting high-priority operation overtakes
// queued normal and low ones, never the running one nor the spacing.
class VcpTimingGate {
 public:
  static constexpr Duration kOperationLimit = std::chrono::seconds(30);

  explicit VcpTimingGate(EventLoop& loop);
  ~VcpTimingGate();
  VcpTimingGate(const VcpTimingGate&) = delete;
  VcpTimingGate& operator=(const VcpTimingGate&) = delete;

  template <class T>
  Future<T> guard(Duration spacing, std::function<Future<T>()> operation, VcpPriority priority,
                  std::optional<std::string> tag = std::nullopt) {
    Promise<T> promise(loop_);
    auto outcome = std::make_shared<std::optional<Result<T>>>();
    enqueue(spacing, priority, std::move(tag),
            [operation = std::move(operation), outcome] {
              return operation().whenSettled([outcome](const Result<T>& result) { *outcome = result; });
            },
            [promise, outcome](const std::optional<Error>& error) {
              error ? promise.reject(*error) : promise.settle(**outcome);
            });
    return promise.future();
  }

  // Completes every queued operation with this tag with a cancellation; the running one is
  // left alone. Returns how many were cancelled.
  std::size_t cancelByTag(const std::string& tag);

  // The earliest time the next operation may start.
  [[nodiscard]] TimePoint nextAllowedAt() const;
  [[nodiscard]] std::size_t queuedCount() const;
  [[nodiscard]] bool isBusy() const;

 private:
  struct State;

  // `run` starts the operation and settles when it ends; `complete` then completes the
  // caller's future with its outcome, or with the given error instead.
  void enqueue(Duration spacing, VcpPriority priority, std::optional<std::string> tag, std::function<Future<void>()> run,
               std::function<void(const std::optional<Error>&)> complete);

  EventLoop& loop_;
  std::shared_ptr<State> state_;
};

}  // namespace dravolin
