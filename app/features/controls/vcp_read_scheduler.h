#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/loop/event_loop.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// Reads the VCP values a screen shows but the cache lacks. A read is scheduled for after the
// current frame, so that every view built in that frame has registered its interest and one
// read serves them all; it is skipped when by then the cache has an entry (another view got
// there first). The result goes into the cache under the same key the read was tagged with.
// Destroying the scheduler drops the reads still waiting for the frame; what a running read
// does with its result then depends on `LateResults`.
class VcpReadScheduler {
 public:
  using PriorityNow = std::function<VcpPriority()>;
  // A slider cannot work with a maximum of 0, so its reads count such an answer as failed;
  // other settings take it (a frequency reports its value alone).
  enum class ZeroMaximum { failure, accepted };
  // A screen's own values are forgotten once it is gone (its clean-up drops what is still
  // loading); values other screens also show are stored whenever the answer comes.
  enum class LateResults { dropped, stored };

  VcpReadScheduler(EventLoop& loop, std::shared_ptr<VcpCacheController> cache, std::shared_ptr<VcpService> service,
                   Monitor monitor, PriorityNow priority, ZeroMaximum zeroMaximum = ZeroMaximum::failure,
                   LateResults lateResults = LateResults::dropped);
  ~VcpReadScheduler();
  VcpReadScheduler(const VcpReadScheduler&) = delete;
  VcpReadScheduler& operator=(const VcpReadScheduler&) = delete;

  // At most one read of `code` waits for the frame at a time.
  void scheduleRead(int code);
  [[nodiscard]] bool isScheduled(int code) const;
  // A new record of the same monitor (a later enumeration): later reads use it.
  void setMonitor(Monitor monitor);
  // Every code this scheduler has sent a read for.
  [[nodiscard]] const std::set<int>& issuedCodes() const;

 private:
  struct Shared;
  static void readNow(const std::shared_ptr<Shared>& shared, int code);

  EventLoop& loop_;
  std::shared_ptr<Shared> shared_;
};

// A screen's clean-up: withdraws the queued reads of `codes` (tagged by their cache keys) and,
// on the next turn of the loop, removes the entries still loading, so that the next viewer
// reads them again instead of waiting for a read nobody will finish.
void withdrawReads(EventLoop& loop, const std::shared_ptr<VcpCacheController>& cache, VcpService& service,
                   const std::string& monitorId, const std::set<int>& codes);

// What a failed read leaves in the cache when the monitor gave no reason.
inline constexpr const char* kVcpReadFailedText = "Read failed";

}  // namespace dravolin
