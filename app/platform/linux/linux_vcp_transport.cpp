#include "platform/linux/linux_vcp_transport.h"

#include <cstring>
#include <string>

namespace dravolin {

LinuxVcpTransport::LinuxVcpTransport(std::shared_ptr<const DdcBusTable> buses, std::shared_ptr<I2cBusOpener> opener,
                                     std::shared_ptr<I2cBusLocks> locks, DdcCiTiming timing)
    : buses_(std::move(buses)), opener_(std::move(opener)), locks_(std::move(locks)), timing_(std::move(timing)) {}

template <class Result, class Exchange>
Result LinuxVcpTransport::withChannel(const Monitor& monitor, Exchange exchange) {
  const auto bus = buses_->busOf(monitor.id);
  if (!bus) {
    Result failed;
    failed.error = monitor.ddcCiProblem.empty() ? "No DDC/CI bus is known for this monitor" : monitor.ddcCiProblem;
    return failed;
  }
  const std::lock_guard hold(locks_->of(*bus));
  int errorNumber = 0;
  const auto device = opener_->open(*bus, errorNumber);
  if (!device) {
    Result failed;
    failed.error = "Cannot open /dev/i2c-" + std::to_string(*bus) + ": " + std::strerror(errorNumber);
    return failed;
  }
  DdcCiChannel channel(*device, timing_);
  return exchange(channel);
}

VcpReadResult LinuxVcpTransport::readVcpSync(const Monitor& monitor, std::uint8_t code) {
  return withChannel<VcpReadResult>(monitor, [code](DdcCiChannel& channel) { return channel.readVcp(code); });
}

VcpWriteResult LinuxVcpTransport::writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) {
  return withChannel<VcpWriteResult>(monitor,
                                     [code, value](DdcCiChannel& channel) { return channel.writeVcp(code, value); });
}

}  // namespace dravolin
