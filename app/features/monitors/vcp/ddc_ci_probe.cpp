#include "features/monitors/vcp/ddc_ci_probe.h"

#include <cmath>
#include <thread>
#include <unordered_map>
#include <utility>

namespace dravolin {
namespace {

constexpr int kOpenAttempts = 2;

// std::lround rounds halves away from zero, as the display lookup requires.
long roundedEdge(double value) { return std::lround(value); }

}  // namespace

std::string desktopRectKey(PointF position, SizeF size) {
  const long left = roundedEdge(position.x);
  const long top = roundedEdge(position.y);
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + roundedEdge(size.width)) + "," +
         std::to_string(top + roundedEdge(size.height));
}

std::string desktopRectKey(const DesktopRect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

std::chrono::milliseconds ddcCiProbeTimeLimit(std::size_t groupSize) {
  return std::chrono::milliseconds(2500) + std::chrono::milliseconds(2000) * static_cast<long>(groupSize);
}

bool tryReadVcpSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle) {
  std::uint32_t current = 0;
  std::uint32_t maximum = 0;
  return api.getVcpFeatureAndReply(handle, kVcpVersionCode, current, maximum);
}

namespace {

bool probeWithRetriesSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle, const DdcCiProbePacing& pacing,
                          std::chrono::steady_clock::time_point deadline) {
  for (int attempt = 1;; ++attempt) {
    const auto started = pacing.now();
    if (tryReadVcpSync(api, handle)) return true;
    const auto readTook = pacing.now() - started;
    if (attempt >= kDdcCiProbeReadAttempts || pacing.now() + kDdcCiProbeRetryPause + readTook > deadline) return false;
    pacing.sleep(kDdcCiProbeRetryPause);
  }
}

}  // namespace

std::vector<bool> probeGroupSync(PhysicalMonitorApi& api, DisplayHandle display, std::size_t groupSize,
                                 const DdcCiProbePacing& pacing) {
  const auto started = pacing.now();
  std::vector<bool> result(groupSize, false);
  if (display == 0) return result;
  std::uint32_t count = 0;
  if (!api.numberOfPhysicalMonitors(display, count) || count == 0) return result;

  std::vector<PhysicalMonitorHandle> handles(count, 0);
  const auto destroyAll = [&] {
    for (auto& handle : handles) {
      if (handle != 0) api.destroyPhysicalMonitor(handle);
      handle = 0;
    }
  };
  bool anyHandle = false;
  for (int attempt = 0; attempt < kOpenAttempts && !anyHandle; ++attempt) {
    destroyAll();
    if (!api.physicalMonitors(display, handles)) {
      destroyAll();  // a failing call may still have opened some
      return result;
    }
    for (const auto handle : handles) anyHandle = anyHandle || handle != 0;
  }
  if (anyHandle) {
    for (std::size_t i = 0; i < groupSize && i < handles.size(); ++i) {
      if (handles[i] == 0) continue;
      result[i] = probeWithRetriesSync(api, handles[i], pacing, started + ddcCiProbeTimeLimit(i + 1));
    }
  }
  destroyAll();
  return result;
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

DdcCiProber::DdcCiProber(EventLoop& loop, std::shared_ptr<PhysicalMonitorApi> api)
    : loop_(loop), api_(std::move(api)), mailbox_(LoopMailbox::create(loop)), pending_(std::make_shared<PendingProbes>()) {}

DdcCiProber::~DdcCiProber() { mailbox_->close(); }

Future<std::vector<bool>> DdcCiProber::probeGroup(DisplayHandle display, std::size_t groupSize) {
  if (display == 0) return Future<std::vector<bool>>::ready(loop_, std::vector<bool>(groupSize, false));
  const auto id = pending_->nextId++;
  const std::weak_ptr<PendingProbes> weak = pending_;
  Promise<std::vector<bool>> promise(loop_);
  auto deadline = loop_.startTimer(ddcCiProbeTimeLimit(groupSize), [weak, id, groupSize] {
    PendingProbes::deliver(weak, id, std::vector<bool>(groupSize, false));
  });
  pending_->waiting.emplace(id, PendingProbes::Probe{promise, std::move(deadline)});
  // The worker gets the API and two integers and hands back plain flags.
  std::thread([api = api_, mailbox = mailbox_, weak, id, display, groupSize] {
    auto flags = probeGroupSync(*api, display, groupSize);
    mailbox->post([weak, id, flags = std::move(flags)]() mutable { PendingProbes::deliver(weak, id, std::move(flags)); });
  }).detach();
  return promise.future();
}

}  // namespace dravolin
