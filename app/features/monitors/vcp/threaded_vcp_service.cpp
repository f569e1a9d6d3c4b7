#include "features/monitors/vcp/threaded_vcp_service.h"

#include <any>
#include <unordered_map>

#include "core/async/background_thread.h"

namespace dravolin {
namespace {

constexpr const char* kTimeoutText = "TIMEOUT after 6000ms";

}  // namespace

// The calls waiting for a worker, by id. Workers and deadlines refer to a call only by id
// through a weak reference, so an abandoned worker never keeps loop-side state alive.
struct ThreadedVcpService::WorkerCalls {
  std::uint64_t nextId = 0;
  std::unordered_map<std::uint64_t, std::function<void(std::any)>> waiting;
  std::unordered_map<std::uint64_t, Timer> deadlines;

  static void deliver(const std::weak_ptr<WorkerCalls>& weak, std::uint64_t id, std::any result) {
    const auto calls = weak.lock();
    if (!calls) return;
    const auto found = calls->waiting.find(id);
    if (found == calls->waiting.end()) return;  // already timed out
    auto settle = std::move(found->second);
    calls->waiting.erase(found);
    calls->deadlines.erase(id);
    settle(std::move(result));
  }
};

ThreadedVcpService::ThreadedVcpService(EventLoop& loop, std::shared_ptr<VcpTransport> transport, WriteSpacing writeSpacing,
                                       WriteFailed writeFailed)
    : loop_(loop),
      transport_(std::move(transport)),
      writeSpacing_(std::move(writeSpacing)),
      writeFailed_(std::move(writeFailed)),
      gate_(loop),
      mailbox_(LoopMailbox::create(loop)),
      lanes_(std::make_shared<VcpMonitorLanes>()),
      calls_(std::make_shared<WorkerCalls>()) {}

// Workers still waiting for their monitor give up; those inside a call finish on their own.
ThreadedVcpService::~ThreadedVcpService() {
  mailbox_->close();
  lanes_->close();
}

// Only plain values cross to the worker and back: the worker gets `work` (the transport, a
// copy of the monitor record and integers) and posts its result by call id; the promise never leaves the loop thread. The
// ticket is taken here, when the gate starts the operation, so a monitor's lane follows the
// gate's order.
template <class T>
Future<T> ThreadedVcpService::runOnWorker(const std::string& monitorId, std::function<T()> work, T onTimeout) {
  Promise<T> promise(loop_);
  const auto id = calls_->nextId++;
  const std::weak_ptr<WorkerCalls> weak = calls_;
  auto ticket = lanes_->take(monitorId);
  calls_->waiting.emplace(id, [promise](std::any result) { promise.resolve(std::any_cast<T>(std::move(result))); });
  calls_->deadlines.emplace(id, loop_.startTimer(kWorkerLimit, [weak, id, onTimeout, lanes = lanes_, ticket] {
    lanes->abandon(ticket);
    WorkerCalls::deliver(weak, id, onTimeout);
  }));
  startBackgroundThread([work = std::move(work), mailbox = mailbox_, lanes = lanes_, ticket = std::move(ticket), weak, id] {
    // An abandoned ticket has had its answer (the time-out) already; it must not call late.
    if (!lanes->waitForTurn(ticket)) return;
    struct Turn {
      VcpMonitorLanes& lanes;
      const VcpMonitorLanes::Ticket& ticket;
      ~Turn() { lanes.finish(ticket); }
    };
    std::any result;
    {
      const Turn turn{*lanes, ticket};
      result = work();
    }
    mailbox->post([weak, id, result = std::move(result)] { WorkerCalls::deliver(weak, id, result); });
  });
  return promise.future();
}

Future<VcpReadResult> ThreadedVcpService::read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                                               std::optional<std::string> tag) {
  return gate_.guard<VcpReadResult>(
      kReadSpacing,
      [this, monitor, code, transport = transport_] {
        return runOnWorker<VcpReadResult>(
            monitor.id, [transport, monitor, code] { return transport->readVcpSync(monitor, code); },
            VcpReadResult{0, 0, false, kTimeoutText});
      },
      priority, std::move(tag));
}

Future<VcpWriteResult> ThreadedVcpService::write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                                                 VcpPriority priority) {
  auto written = gate_.guard<VcpWriteResult>(
      writeSpacing_(monitor, code, value),
      [this, monitor, code, value, transport = transport_] {
        return runOnWorker<VcpWriteResult>(
            monitor.id, [transport, monitor, code, value] { return transport->writeVcpSync(monitor, code, value); },
            VcpWriteResult{false, kTimeoutText});
      },
      priority);
  if (writeFailed_) {
    // Attached first, so it runs before the caller's own continuation.
    (void)written.whenSettled([writeFailed = writeFailed_, monitor, code](const Result<VcpWriteResult>& outcome) {
      if (!outcome.ok() || !outcome.value().ok) writeFailed(monitor, code);
    });
  }
  return written;
}

std::size_t ThreadedVcpService::cancelByTag(const std::string& tag) { return gate_.cancelByTag(tag); }

}  // namespace dravolin
