#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "ddc_emulator/ddc_ci_device_emulator.h"
#include "platform/linux/ddc/i2c_device.h"

namespace dravolin {

// One transfer as it went over an emulated bus.
struct EmulatedI2cTransfer {
  enum class Direction { write, read };
  Direction direction = Direction::write;
  std::uint8_t address = 0;
  std::vector<std::uint8_t> bytes;  // written, or received (empty when the transfer failed)
  int errorNumber = 0;
  friend bool operator==(const EmulatedI2cTransfer&, const EmulatedI2cTransfer&) = default;
};

// Transfers in the order they went over a bus. Thread-safe.
class EmulatedI2cTransferLog {
 public:
  void add(EmulatedI2cTransfer transfer);
  [[nodiscard]] std::vector<EmulatedI2cTransfer> transfers() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<EmulatedI2cTransfer> transfers_;  // guarded by mutex_
};

// An in-memory I2C adapter with one emulated monitor on it, or with nothing (every transfer
// fails with ENXIO, as where no device acknowledges), so DDC/CI code runs without the kernel.
// Logs every transfer, into `log` when given.
class EmulatedI2cBus final : public I2cDevice {
 public:
  explicit EmulatedI2cBus(std::shared_ptr<DdcCiDeviceEmulator> device,
                          std::shared_ptr<EmulatedI2cTransferLog> log = std::make_shared<EmulatedI2cTransferLog>());

  I2cResult write(std::uint8_t address, std::span<const std::uint8_t> bytes) override;
  I2cResult read(std::uint8_t address, std::span<std::uint8_t> bytes) override;

  [[nodiscard]] std::vector<EmulatedI2cTransfer> transfers() const;
  void clearTransfers();
  [[nodiscard]] DdcCiDeviceEmulator& device() const { return *device_; }

 private:
  const std::shared_ptr<DdcCiDeviceEmulator> device_;
  const std::shared_ptr<EmulatedI2cTransferLog> log_;
};

// Opens emulated buses by number; an unknown bus fails with ENOENT like a missing /dev/i2c-N.
// Each open gets a bus of its own over the shared device, as each open of the node does; the
// transfers of all of them go into the bus's one log.
class EmulatedI2cBusOpener final : public I2cBusOpener {
 public:
  // A null device: a bus nothing answers on.
  void attach(int bus, std::shared_ptr<DdcCiDeviceEmulator> device);
  std::unique_ptr<I2cDevice> open(int bus, int& errorNumber) override;

  // Every transfer over the bus since it was attached, from every open.
  [[nodiscard]] std::vector<EmulatedI2cTransfer> transfersOn(int bus) const;

 private:
  struct Attached {
    std::shared_ptr<DdcCiDeviceEmulator> device;
    std::shared_ptr<EmulatedI2cTransferLog> log;
  };
  mutable std::mutex mutex_;
  std::map<int, Attached> buses_;  // guarded by mutex_
};

}  // namespace dravolin
