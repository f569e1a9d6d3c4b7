#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/linux/ddc/i2c_device.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_monitor.h"
#include "platform/sim/simulated_time.h"

namespace dravolin {

// Misbehaviour of the emulated DDC/CI device, changeable while transfers run. Faults at the
// DDC/CI address leave the EDID alone.
struct DdcCiEmulatorFaults {
  bool badChecksum = false;     // replies carry a wrong checksum
  bool nullReply = false;       // reads get the null message whatever is pending
  bool nack = false;            // transfers fail with `nackErrorNumber`
  int nackErrorNumber = EREMOTEIO;
  bool truncatedReply = false;  // the monitor stops sending after a few bytes; the idle bus reads 0xFF
  bool staleReply = false;      // reads get the reply before the latest one, as a monitor one step behind
  bool noDdcCi = false;         // the address is not acknowledged (ENXIO), as with DDC/CI off in the OSD
  std::chrono::milliseconds extraDelay{0};  // a slow monitor: every transfer takes this much longer
  // The faults last for this many transfers at the DDC/CI address, reads and writes alike, then
  // clear themselves; 0 keeps them until they are changed.
  std::uint32_t lastFor = 0;
  friend bool operator==(const DdcCiEmulatorFaults&, const DdcCiEmulatorFaults&) = default;
};

// One simulated monitor behind the DDC/CI wire protocol, as the I2C adapter of its video link
// sees it: a write to the DDC/CI address is taken as a host frame (a malformed one is ignored,
// as monitors do), Get and Set run on the simulated monitor, and the next read returns the
// prepared reply, or the null message while the monitor is busy or has nothing to say. The
// EDID answers at its own address: write the offset, then read.
//
// Thread-safe: transfers hold the bus one at a time, as on the wire, and the simulated monitor's
// own latency (and hang) blocks them; faults can be changed from any thread meanwhile.
class DdcCiDeviceEmulator {
 public:
  DdcCiDeviceEmulator(std::shared_ptr<SimulatedMonitor> monitor, std::vector<std::uint8_t> edid,
                      SimulatedTime time = SimulatedTime::real());
  explicit DdcCiDeviceEmulator(const SimulatedFleetMember& member, SimulatedTime time = SimulatedTime::real());
  DdcCiDeviceEmulator(const DdcCiDeviceEmulator&) = delete;
  DdcCiDeviceEmulator& operator=(const DdcCiDeviceEmulator&) = delete;

  // One I2C message each, to a 7-bit address; errno-style results like i2c-dev's.
  I2cResult write(std::uint8_t address, std::span<const std::uint8_t> bytes);
  I2cResult read(std::uint8_t address, std::span<std::uint8_t> bytes);

  [[nodiscard]] DdcCiEmulatorFaults faults() const;
  void setFaults(DdcCiEmulatorFaults faults);

  [[nodiscard]] SimulatedMonitor& monitor() const { return *monitor_; }
  [[nodiscard]] const std::vector<std::uint8_t>& edid() const { return edid_; }
  // Well-formed host frames taken, and writes ignored as malformed or unknown.
  [[nodiscard]] std::uint64_t requestCount() const;
  [[nodiscard]] std::uint64_t ignoredWriteCount() const;

 private:
  using Reply = std::vector<std::uint8_t>;

  // The faults for the transfer starting now; counts it against `lastFor`.
  DdcCiEmulatorFaults takeFaults();
  // How a transfer at the DDC/CI address ends before any data moves, if it does: after the
  // slow monitor's delay, a NACK where the monitor will not talk.
  std::optional<I2cResult> refusal(const DdcCiEmulatorFaults& faults);
  I2cResult writeDdcCi(std::span<const std::uint8_t> bytes);
  I2cResult readDdcCi(std::span<std::uint8_t> bytes, const DdcCiEmulatorFaults& faults);
  void readEdid(std::span<std::uint8_t> bytes);
  [[nodiscard]] Reply getVcpReply(std::uint8_t code);
  void countIgnoredWrite();

  const std::shared_ptr<SimulatedMonitor> monitor_;
  const std::vector<std::uint8_t> edid_;
  const SimulatedTime time_;

  std::mutex busMutex_;  // one transfer at a time
  // Guarded by busMutex_.
  std::optional<Reply> pending_;    // the reply to the latest request, until read
  std::optional<Reply> delivered_;  // the reply read last
  std::size_t edidOffset_ = 0;

  mutable std::mutex mutex_;
  // Guarded by mutex_.
  DdcCiEmulatorFaults faults_;
  std::uint64_t requests_ = 0;
  std::uint64_t ignoredWrites_ = 0;
};

}  // namespace dravolin
