#include "recording_transport.h"

namespace dravolin::stress {

RecordingTransport::RecordingTransport(std::shared_ptr<VcpTransport> inner, WorkerTracker& tracker,
                                       const OpAddressing& addressing, std::vector<std::size_t> memberOf)
    : inner_(std::move(inner)), tracker_(tracker), addressing_(addressing), memberOf_(std::move(memberOf)) {}

OpAddressing::Target RecordingTransport::identify(const Monitor& monitor) {
  if (const auto target = addressing_.decode(monitor)) return *target;
  // Still tracked, so that the run keeps moving and the checks can report it.
  return {kFirstUnknownOp + unknownCalls_++, 0};
}

VcpReadResult RecordingTransport::readVcpSync(const Monitor& monitor, std::uint8_t code) {
  const auto target = identify(monitor);
  tracker_.enter(target.op, memberOf_.at(target.monitor));
  auto result = inner_->readVcpSync(monitor, code);
  tracker_.exit(target.op, result);
  return result;
}

VcpWriteResult RecordingTransport::writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) {
  const auto target = identify(monitor);
  tracker_.enter(target.op, memberOf_.at(target.monitor));
  auto result = inner_->writeVcpSync(monitor, code, value);
  tracker_.exit(target.op, std::nullopt, result);
  return result;
}

}  // namespace dravolin::stress
