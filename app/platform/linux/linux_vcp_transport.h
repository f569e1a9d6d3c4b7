#pragma once

#include <filesystem>
#include <memory>

#include "features/monitors/vcp/vcp_transport.h"
#include "platform/linux/ddc/ddc_ci_channel.h"
#include "platform/linux/ddc/i2c_bus_locks.h"
#include "platform/linux/ddc/i2c_device.h"
#include "platform/linux/ddc_bus_table.h"

namespace dravolin {

// DDC/CI on the I2C bus the latest enumeration found for the monitor: the adapter is opened
// for each exchange (a bus may vanish with its monitor) and one exchange at a time holds a
// bus through its lock in `locks`, even when the probe, the gate's workers and the enumeration's
// bus scan meet there. Once open, the bus must still be the adapter the enumeration found
// (same name and folder in `sysfsRoot`): after an unplug the kernel may have given the number to
// another adapter, and the exchange fails as no longer connected instead of reaching it.
class LinuxVcpTransport final : public VcpTransport {
 public:
  LinuxVcpTransport(std::shared_ptr<const DdcBusTable> buses, std::shared_ptr<I2cBusOpener> opener,
                    std::shared_ptr<I2cBusLocks> locks, std::filesystem::path sysfsRoot = "/sys",
                    DdcCiTiming timing = DdcCiTiming::real());

  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override;
  VcpWriteResult writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) override;

 private:
  // Runs `exchange` on the monitor's open adapter with the bus held; the failure text when
  // the adapter cannot be had.
  template <class Result, class Exchange>
  Result withChannel(const Monitor& monitor, Exchange exchange);

  std::shared_ptr<const DdcBusTable> buses_;
  std::shared_ptr<I2cBusOpener> opener_;
  std::shared_ptr<I2cBusLocks> locks_;
  std::filesystem::path sysfsRoot_;
  DdcCiTiming timing_;
};

}  // namespace dravolin
