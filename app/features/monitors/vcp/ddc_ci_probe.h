#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/physical_monitor_api.h"

// Whether the monitors of one desktop rectangle answer DDC/CI: one real VCP read of the MCCS
// version per physical monitor, on a worker thread with a time limit, so a monitor that never
// answers costs the enumeration a bounded wait and no more.

namespace dravolin {

inline constexpr std::uint8_t kVcpVersionCode = 0xDF;

// The key under which the display of a rectangle is looked up: left, top, right and bottom
// as decimal integers joined by ",", each edge rounded to the nearest pixel (halves away
// from zero).
std::string desktopRectKey(PointF position, SizeF size);
std::string desktopRectKey(const DesktopRect& rect);

// 2.5 s plus 2 s per monitor of the group.
std::chrono::milliseconds ddcCiProbeTimeLimit(std::size_t groupSize);

// Blocking; worker threads only. One read of 0xDF, no retry: true when the monitor answered.
bool tryReadVcpSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle);

// Blocking; worker threads only. One flag per monitor of the group, matched by position to the
// display's physical monitors. Physical monitors beyond `groupSize` are not read; monitors of
// the group beyond the physical ones stay false. Every handle opened is destroyed.
std::vector<bool> probeGroupSync(PhysicalMonitorApi& api, DisplayHandle display, std::size_t groupSize);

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
