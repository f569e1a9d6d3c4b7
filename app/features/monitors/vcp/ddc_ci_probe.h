#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"

// Whether monitors answer DDC/CI: a real VCP read of the MCCS version per monitor, retried a
// few times because a monitor that just woke up or switched input often drops the first
// request, on a worker thread with a time limit, so a monitor that never answers costs the
// enumeration a bounded wait and no more. How a monitor is reached is the back-end's business:
// it hands in the blocking probe of one group of monitors.

namespace dravolin {

inline constexpr std::uint8_t kVcpVersionCode = 0xDF;

// 2.5 s plus 2 s per monitor of the group.
std::chrono::milliseconds ddcCiProbeTimeLimit(std::size_t groupSize);

// Up to this many reads of 0xDF per monitor, with the DDC/CI pause between them.
inline constexpr int kDdcCiProbeReadAttempts = 3;
inline constexpr std::chrono::milliseconds kDdcCiProbeRetryPause{50};

// The clock and sleep of a probe's retries; real time unless a test passes its own.
struct DdcCiProbePacing {
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
  std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
  };
};

// Blocking; worker threads only. Calls `readVersion` (one read of 0xDF, true when the monitor
// answered) until it succeeds or kDdcCiProbeReadAttempts are spent; a failed read is retried
// only while the pause and a read as long as the last one still end before `deadline`.
bool probeWithRetriesSync(const std::function<bool()>& readVersion, const DdcCiProbePacing& pacing,
                          std::chrono::steady_clock::time_point deadline);

// The deadline of the i-th monitor (from 0) of a group probe started at `started`: its share
// of the group's limit, so retries never cost a later monitor its turn.
inline std::chrono::steady_clock::time_point ddcCiProbeDeadline(std::chrono::steady_clock::time_point started,
                                                                std::size_t index) {
  return started + ddcCiProbeTimeLimit(index + 1);
}

// Runs group probes on worker threads and delivers their flags on the loop. A probe past its
// time limit yields all false; its worker is abandoned, never waited for, and its late answer is
// dropped. Destroying the prober drops the answers of probes still running.
class DdcCiProber {
 public:
  // Blocking, on a worker: one flag per monitor of the group.
  using GroupProbe = std::function<std::vector<bool>()>;

  explicit DdcCiProber(EventLoop& loop);
  ~DdcCiProber();
  DdcCiProber(const DdcCiProber&) = delete;
  DdcCiProber& operator=(const DdcCiProber&) = delete;

  // `groupSize` flags; `probe` gets only what it captures, so capture plain values and
  // thread-safe services. Missing flags are false, extra ones dropped.
  Future<std::vector<bool>> probeGroup(std::size_t groupSize, GroupProbe probe);

 private:
  struct PendingProbes;

  EventLoop& loop_;
  std::shared_ptr<LoopMailbox> mailbox_;
  std::shared_ptr<PendingProbes> pending_;
};

}  // namespace dravolin
