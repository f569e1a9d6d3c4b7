#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dravolin {

// The outcome of one I2C transfer: the errno of the failed call, 0 on success.
struct I2cResult {
  int errorNumber = 0;
  [[nodiscard]] bool ok() const { return errorNumber == 0; }
};

// One open I2C adapter (/dev/i2c-N). Each call is one I2C message to a 7-bit slave address.
// Blocking; worker threads only; one caller at a time.
class I2cDevice {
 public:
  virtual ~I2cDevice() = default;
  virtual I2cResult write(std::uint8_t address, std::span<const std::uint8_t> bytes) = 0;
  virtual I2cResult read(std::uint8_t address, std::span<std::uint8_t> bytes) = 0;
};

// Opens adapters by bus number. Thread-safe.
class I2cBusOpener {
 public:
  virtual ~I2cBusOpener() = default;
  // The device, or null with the errno of the failed open in `errorNumber`.
  virtual std::unique_ptr<I2cDevice> open(int bus, int& errorNumber) = 0;
};

}  // namespace dravolin
