#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin::stress {

// What the transport saw of one operation.
struct TransportCall {
  std::size_t member = 0;  // the fleet member the operation addressed
  int entries = 0;         // more than one is a fault of the service
  TimePoint enteredAt{};
  std::uint64_t entryOrder = 0;
  std::optional<TimePoint> exitedAt;
  std::optional<VcpReadResult> readResult;    // reads only
  std::optional<VcpWriteResult> writeResult;  // writes only
};

// Follows every worker thread of a run so that the test moves virtual time on only when no
// worker can get further without it: each worker is then either waiting for virtual time (bus
// latency, the pause between read attempts, a timed hang) or queued behind a monitor whose bus
// is held by such a worker or by an indefinitely hung call. Workers see the loop's virtual time
// through it, which makes a run with hangs, time limits and settle delays exact and fast.
class WorkerTracker {
 public:
  // True while a call on the fleet member is blocked in an indefinite hang.
  using HungProbe = std::function<bool(std::size_t member)>;

  explicit WorkerTracker(HungProbe hung) : hung_(std::move(hung)) {}

  // Virtual time: the loop thread sets it, any thread reads it.
  void setNow(TimePoint now);
  [[nodiscard]] TimePoint now() const { return TimePoint(Duration(nowMicros_.load())); }
  // Worker threads: returns once virtual time has moved on by `pause`. `holdsBus`: the caller
  // owns its monitor's bus meanwhile, so every other call on that monitor waits as well.
  // Threads outside an operation (the enumeration's probe) do not wait.
  void sleep(std::chrono::milliseconds pause, bool holdsBus);
  [[nodiscard]] std::optional<TimePoint> earliestWake() const;

  // Every post to the loop, counted so that the driver knows when all of them have run.
  void postMade(bool fromWorker);
  void postRan();
  void notify() { changed_.notify_all(); }

  // The transport, on worker threads, around each call.
  void enter(std::uint64_t op, std::size_t member);
  void exit(std::uint64_t op, std::optional<VcpReadResult> read, std::optional<VcpWriteResult> write = std::nullopt);
  // Loop thread: the caller's future of `op` has completed.
  void completed(std::uint64_t op);

  // Loop thread: true when nothing can happen until virtual time moves on or a hang is
  // released. Otherwise waits up to `patience` for a worker to make progress and returns false,
  // so that the caller runs the loop's pending tasks and asks again. `gateRunning`: the gate has
  // started an operation that has not ended yet and whose worker is not waiting for its monitor
  // behind a call that is still inside the transport.
  bool waitQuiet(bool gateRunning, std::chrono::microseconds patience);

  [[nodiscard]] std::map<std::uint64_t, TransportCall> calls() const;
  [[nodiscard]] std::size_t callsInside() const;
  [[nodiscard]] std::string describe(bool gateRunning) const;  // for a run that stopped moving

 private:
  struct Sleeper {
    std::uint64_t op = 0;
    std::size_t member = 0;
    bool holdsBus = false;
  };

  [[nodiscard]] bool quietLocked(bool gateRunning) const;
  [[nodiscard]] bool busStuckLocked(std::size_t member) const;

  const HungProbe hung_;
  std::atomic<std::int64_t> nowMicros_{0};

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::multimap<TimePoint, Sleeper> sleepers_;
  std::map<std::uint64_t, TimePoint> sleepingOps_;  // op → when it wakes
  std::map<std::uint64_t, TransportCall> calls_;
  std::map<std::uint64_t, std::size_t> inside_;  // op → member, while in the transport
  std::set<std::uint64_t> enteredNotCompleted_;
  std::set<std::uint64_t> completed_;
  std::uint64_t nextEntry_ = 0;
  std::uint64_t postsMade_ = 0;
  std::uint64_t postsRan_ = 0;
  std::uint64_t workerPosts_ = 0;
  std::uint64_t exits_ = 0;
};

}  // namespace dravolin::stress
