#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "features/monitors/vcp/vcp_transport.h"
#include "op_addressing.h"
#include "worker_tracker.h"

namespace dravolin::stress {

// Sits between the service's workers and the real transport and tells the tracker which
// operation starts and ends when, in virtual time, with what result.
class RecordingTransport final : public VcpTransport {
 public:
  // `memberOf[monitor]`: the fleet member behind each record the addressing knows.
  RecordingTransport(std::shared_ptr<VcpTransport> inner, WorkerTracker& tracker, const OpAddressing& addressing,
                     std::vector<std::size_t> memberOf);

  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) override;

  // Calls whose record matched no operation: a record the service changed on the way.
  [[nodiscard]] std::uint64_t unknownCalls() const { return unknownCalls_.load(); }

  // Ids given to calls that matched no operation start here.
  static constexpr std::uint64_t kFirstUnknownOp = OpAddressing::kCapacity;

 private:
  OpAddressing::Target identify(const Monitor& monitor);

  std::shared_ptr<VcpTransport> inner_;
  WorkerTracker& tracker_;
  const OpAddressing& addressing_;
  const std::vector<std::size_t> memberOf_;
  std::atomic<std::uint64_t> unknownCalls_{0};
};

}  // namespace dravolin::stress
