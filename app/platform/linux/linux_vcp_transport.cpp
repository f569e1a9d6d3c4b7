#include "platform/linux/linux_vcp_transport.h"

#include <cstring>
#include <string>

#include "platform/linux/display/i2c_adapters.h"

namespace dravolin {

LinuxVcpTransport::LinuxVcpTransport(std::shared_ptr<const DdcBusTable> buses, std::shared_ptr<I2cBusOpener> opener,
                                     std::shared_ptr<I2cBusLocks> locks, std::filesystem::path sysfsRoot,
                                     DdcCiTiming timing)
    : buses_(std::move(buses)),
      opener_(std::move(opener)),
      locks_(std::move(locks)),
      sysfsRoot_(std::move(sysfsRoot)),
      timing_(std::move(timing)) {}

template <class Result, class Exchange>
Result LinuxVcpTransport::withChannel(const Monitor& monitor, Exchange exchange) {
  const auto failed = [](std::string error) {
    Result result;
    result.error = std::move(error);
    return result;
  };
  const auto bus = buses_->find(monitor.id);
  if (!bus) return failed(monitor.ddcCiProblem.empty() ? "No DDC/CI bus is known for this monitor" : monitor.ddcCiProblem);
  const auto node = "/dev/i2c-" + std::to_string(bus->number);
  const std::lock_guard hold(locks_->of(bus->number));
  int errorNumber = 0;
  const auto device = opener_->open(bus->number, errorNumber);
  if (!device) return failed("Cannot open " + node + ": " + std::strerror(errorNumber));
  // Checked with the node open: the open node stays with the adapter it was opened on.
  const auto now = readI2cAdapter(sysfsRoot_, bus->number);
  if (!now || now->name != bus->adapterName || now->device != bus->adapterDevice) {
    return failed("The monitor is no longer connected: " + node + " now belongs to " +
                  (now ? "another adapter (" + now->name + ")" : "no adapter"));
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
