#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/physical_monitor_api.h"

// Whether the monitors of one desktop rectangle answer DDC/CI: a real VCP read of the MCCS
// version per physical monitor, retried a few times because a monitor that just woke up or
// switched input often drops the first request, on a worker thread with a time limit, so a
// monitor that never answers costs the enumeration a bounded wait and no more.

namespace dravolin {

inline constexpr std::uint8_t kVcpVersionCode = 0xDF;

// The key under which the display of a rectangle is looked up: left, top, right and bottom
// as decimal integers joined by ",", each edge rounded to the nearest pixel (halves away
// from zero).
std::string desktopRectKey(PointF position, SizeF size);
std::string desktopRectKey(const DesktopRect& rect);

// 2.5 s plus 2 s per monitor of the group.
std::chrono::milliseconds ddcCiProbeTimeLimit(std::size_t groupSize);

// Up to this many reads of 0xDF per physical monitor, with the DDC/CI pause between them.
inline constexpr int kDdcCiProbeReadAttempts = 3;
inline constexpr std::chrono::milliseconds kDdcCiProbeRetryPause{50};

// The clock and sleep of a probe's retries; real time unless a test passes its own.
struct DdcCiProbePacing {
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
  std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
  };
};

// Blocking; worker threads only. One read of 0xDF: true when the monitor answered.
bool tryReadVcpSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle);

// Blocking; worker threads only. One flag per monitor of the group, matched by position to the
// display's physical monitors. Physical monitors beyond `groupSize` are not read; monitors of
// the group beyond the physical ones stay false. Every handle opened is destroyed.
// A failed read is retried only while the pause and a read as long as the last one still end
// within that monitor's share of the group's time limit (ddcCiProbeTimeLimit(i + 1) from the
// start for the i-th), so retries never cost a later monitor its turn nor push the group past
// its limit.
std::vector<bool> probeGroupSync(PhysicalMonitorApi& api, DisplayHandle display, std::size_t groupSize,
                                 const DdcCiProbePacing& pacing = {});

// Runs group probes on worker threads and delivers their flags on the loop. A probe past its
// time limit yields all false; its worker is abandoned, never joined, and its late answer is
// dropped. Destroying the prober drops the answers of probes still running.
class DdcCiProber {
 public:
  DdcCiProber(EventLoop& loop, std::shared_ptr<PhysicalMonitorApi> api);
  ~DdcCiProber();
  DdcCiProber(const DdcCiProber&) = delete;
  DdcCiProber& operator=(const DdcCiProber&) = delete;

  // `groupSize` flags. A display of 0 gives all false at once, without a worker.
  Future<std::vector<bool>> probeGroup(DisplayHandle display, std::size_t groupSize);

 private:
  struct PendingProbes;

  EventLoop& loop_;
  std::shared_ptr<PhysicalMonitorApi> api_;
  std::shared_ptr<LoopMailbox> mailbox_;
  std::shared_ptr<PendingProbes> pending_;
};

}  // namespace dravolin
