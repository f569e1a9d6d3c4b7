/*
 * Fetches missing monitor values into the cache, at most one waiting read per code. scheduleRead
 * notes the code and defers to readNow, which checks the cache, marks the entry loading and asks
 * the service; the settled result then replaces that mark. The state sits in a shared block that
 * the deferred callbacks hold only weakly, so they can outlive the scheduler. withdrawReads is the
 * separate clean-up for a screen that goes away.
 */
#include "features/controls/vcp_read_scheduler.h"

#include <utility>

namespace dravolin {

// The constructor fills this by position, so the order of the fields must match its initializer
// list.
struct VcpReadScheduler::Shared {
  std::shared_ptr<VcpCacheController> cache;
  std::shared_ptr<VcpService> service;
  Monitor monitor;
  PriorityNow priority;
  ZeroMaximum zeroMaximum = ZeroMaximum::failure;
  LateResults lateResults = LateResults::dropped;
  std::set<int> pendingReads;
  std::set<int> issued;
};

VcpReadScheduler::VcpReadScheduler(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                   std::shared_ptr<VcpService> service, Monitor monitor, PriorityNow priority,
                                   ZeroMaximum zeroMaximum, LateResults lateResults)
    : loop_(loop),
      shared_(std::make_shared<Shared>(Shared{std::move(cache), std::move(service), std::move(monitor),
                                              std::move(priority), zeroMaximum, lateResults, {}, {}})) {}

// Drops the lasting strong reference to the shared block, which makes the weak pointers in waiting
// callbacks expire.
VcpReadScheduler::~VcpReadScheduler() = default;

void VcpReadScheduler::scheduleRead(int code) {
  if (!shared_->pendingReads.insert(code).second) return;
  loop_.postAfterFrame([weak = std::weak_ptr(shared_), code] {
    const auto shared = weak.lock();
    if (!shared) return;
    // Erased before reading, so the code can be scheduled again later, for instance once its entry
    // has been invalidated.
    shared->pendingReads.erase(code);
    readNow(shared, code);
  });
}

bool VcpReadScheduler::isScheduled(int code) const { return shared_->pendingReads.count(code) != 0; }

// Reads still waiting for the frame use the new record too, since readNow looks the monitor up
// when it runs.
void VcpReadScheduler::setMonitor(Monitor monitor) { shared_->monitor = std::move(monitor); }

const std::set<int>& VcpReadScheduler::issuedCodes() const { return shared_->issued; }

void VcpReadScheduler::readNow(const std::shared_ptr<Shared>& shared, int code) {
  const auto& id = shared->monitor.id;
  // An entry in any state stops the read, a loading or failed one included; a retry needs the
  // entry removed first.
  if (shared->cache->read(id, code)) return;
  // Marks the code as taken, so another scheduler on the same cache skips it.
  shared->cache->setLoading(id, code);
  shared->issued.insert(code);
  auto read = shared->service->read(shared->monitor, static_cast<std::uint8_t>(code), shared->priority(),
                                    VcpCacheController::keyOf(id, code));
  // A stored late result needs only the cache; the scheduler itself may be gone by then.
  const std::weak_ptr<VcpCacheController> lateCache =
      shared->lateResults == LateResults::stored ? shared->cache : std::shared_ptr<VcpCacheController>();
  // `id` is captured as a copy of the string, so the callback does not depend on the shared block
  // or on a later setMonitor.
  read.whenSettled([weak = std::weak_ptr(shared), lateCache, zeroMaximum = shared->zeroMaximum, id,
                    code](const Result<VcpReadResult>& outcome) {
    const auto alive = weak.lock();
    // Without the scheduler and without a late result to store, the screen's clean-up takes
    // care of the loading entry.
    const auto cache = alive ? alive->cache : lateCache.lock();
    if (!cache) return;
    if (!outcome.ok()) {
      // A cancelled read was withdrawn on purpose. Anything else must not leave the entry
      // loading for ever: it becomes an error the row can show.
      if (outcome.error().isCancellation()) return;
      const auto& message = outcome.error().message;
      cache->setError(id, code, message.empty() ? kVcpReadFailedText : message);
      return;
    }
    const auto& result = outcome.value();
    // With ZeroMaximum::failure, an answer of value 60 and maximum 0 is stored as an error; with
    // accepted, it is stored as 60 of 0.
    if (result.ok && (result.maximum > 0 || zeroMaximum == ZeroMaximum::accepted)) {
      cache->setSuccess(id, code, result.value, result.maximum);
    } else {
      cache->setError(id, code, result.error && !result.error->empty() ? *result.error : kVcpReadFailedText);
    }
  });
}

void withdrawReads(EventLoop& loop, const std::shared_ptr<VcpCacheController>& cache, VcpService& service,
                   const std::string& monitorId, const std::set<int>& codes) {
  for (const int code : codes) (void)service.cancelByTag(VcpCacheController::keyOf(monitorId, code));
  // Deferred so that the cancellations come first, and holding the cache weakly so that the
  // clean-up does not keep it alive.
  loop.post([weakCache = std::weak_ptr(cache), monitorId, codes] {
    const auto alive = weakCache.lock();
    if (!alive) return;
    for (const int code : codes) {
      const auto entry = alive->read(monitorId, code);
      // Checked again on that turn: an entry that has received a value or an error by then is
      // kept.
      if (entry && entry->loading) alive->invalidate(monitorId, code);
    }
  });
}

}  // namespace dravolin
