#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/loop/loop_mailbox.h"
#include "features/monitors/vcp/vcp_monitor_lanes.h"
#include "features/monitors/vcp/vcp_service.h"
#include "features/monitors/vcp/vcp_timing_gate.h"
#include "features/monitors/vcp/vcp_transport.h"

namespace dravolin {

// Runs each DDC/CI exchange as a blocking transport call on a fresh worker thread, all
// through one timing gate. A worker that overruns the time limit is abandoned, never waited for:
// the gate moves on, the operation fails with a time-out and the late answer is dropped. The
// calls to one monitor still reach it one at a time and in gate order: a later call waits,
// within its own time limit, until a stuck one has returned (see VcpMonitorLanes).
class ThreadedVcpService final : public VcpService {
 public:
  static constexpr Duration kWorkerLimit = std::chrono::seconds(6);
  static constexpr Duration kReadSpacing = std::chrono::milliseconds(50);

  // How long the gate stays idle after writing `value` to `code` on `monitor`.
  using WriteSpacing = std::function<Duration(const Monitor& monitor, std::uint8_t code, std::uint32_t value)>;
  // Told on the loop of every write that failed (refused, timed out, not sent), whoever made it.
  using WriteFailed = std::function<void(const Monitor& monitor, std::uint8_t code)>;

  ThreadedVcpService(EventLoop& loop, std::shared_ptr<VcpTransport> transport, WriteSpacing writeSpacing,
                     WriteFailed writeFailed = {});
  ~ThreadedVcpService() override;

  Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                             std::optional<std::string> tag) override;
  Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                               VcpPriority priority) override;
  std::size_t cancelByTag(const std::string& tag) override;

  [[nodiscard]] VcpTimingGate& gate() { return gate_; }
  [[nodiscard]] const VcpMonitorLanes& lanes() const { return *lanes_; }

 private:
  struct WorkerCalls;

  template <class T>
  Future<T> runOnWorker(const std::string& monitorId, std::function<T()> work, T onTimeout);

  EventLoop& loop_;
  std::shared_ptr<VcpTransport> transport_;
  WriteSpacing writeSpacing_;
  WriteFailed writeFailed_;
  VcpTimingGate gate_;
  std::shared_ptr<LoopMailbox> mailbox_;
  std::shared_ptr<VcpMonitorLanes> lanes_;
  std::shared_ptr<WorkerCalls> calls_;
};

}  // namespace dravolin
