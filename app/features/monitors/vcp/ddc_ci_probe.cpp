#include "features/monitors/vcp/ddc_ci_probe.h"

#include <unordered_map>
#include <utility>

#include "core/async/background_thread.h"

namespace dravolin {

std::chrono::milliseconds ddcCiProbeTimeLimit(std::size_t groupSize) {
  return std::chrono::milliseconds(2500) + std::chrono::milliseconds(2000) * static_cast<long>(groupSize);
}

bool probeWithRetriesSync(const std::function<bool()>& readVersion, const DdcCiProbePacing& pacing,
                          std::chrono::steady_clock::time_point deadline) {
  for (int attempt = 1;; ++attempt) {
    const auto started = pacing.now();
    if (readVersion()) return true;
    const auto readTook = pacing.now() - started;
    if (attempt >= kDdcCiProbeReadAttempts || pacing.now() + kDdcCiProbeRetryPause + readTook > deadline) return false;
    pacing.sleep(kDdcCiProbeRetryPause);
  }
}

// The probes waiting for their worker, by id. Workers and deadlines reach a probe only by id
// through a weak reference, so an abandoned worker keeps nothing of the loop side alive.
struct DdcCiProber::PendingProbes {
  struct Probe {
    Promise<std::vector<bool>> promise;
    Timer deadline;
  };
  std::uint64_t nextId = 0;
  std::unordered_map<std::uint64_t, Probe> waiting;

  static void deliver(const std::weak_ptr<PendingProbes>& weak, std::uint64_t id, std::vector<bool> flags) {
    const auto pending = weak.lock();
    if (!pending) return;
    const auto found = pending->waiting.find(id);
    if (found == pending->waiting.end()) return;  // timed out earlier
    const auto promise = found->second.promise;
    pending->waiting.erase(found);
    promise.resolve(std::move(flags));
  }
};

DdcCiProber::DdcCiProber(EventLoop& loop)
    : loop_(loop), mailbox_(LoopMailbox::create(loop)), pending_(std::make_shared<PendingProbes>()) {}

DdcCiProber::~DdcCiProber() { mailbox_->close(); }

Future<std::vector<bool>> DdcCiProber::probeGroup(std::size_t groupSize, GroupProbe probe) {
  const auto id = pending_->nextId++;
  const std::weak_ptr<PendingProbes> weak = pending_;
  Promise<std::vector<bool>> promise(loop_);
  auto deadline = loop_.startTimer(ddcCiProbeTimeLimit(groupSize), [weak, id, groupSize] {
    PendingProbes::deliver(weak, id, std::vector<bool>(groupSize, false));
  });
  pending_->waiting.emplace(id, PendingProbes::Probe{promise, std::move(deadline)});
  startBackgroundThread([probe = std::move(probe), mailbox = mailbox_, weak, id, groupSize] {
    auto flags = probe();
    flags.resize(groupSize, false);
    mailbox->post([weak, id, flags = std::move(flags)]() mutable { PendingProbes::deliver(weak, id, std::move(flags)); });
  });
  return promise.future();
}

}  // namespace dravolin
