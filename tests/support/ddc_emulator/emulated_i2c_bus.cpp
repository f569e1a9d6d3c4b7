#include "ddc_emulator/emulated_i2c_bus.h"

#include <cerrno>
#include <utility>

namespace dravolin {

EmulatedI2cBus::EmulatedI2cBus(std::shared_ptr<DdcCiDeviceEmulator> device) : device_(std::move(device)) {}

I2cResult EmulatedI2cBus::write(std::uint8_t address, std::span<const std::uint8_t> bytes) {
  const auto result = device_->write(address, bytes);
  const std::lock_guard lock(mutex_);
  transfers_.push_back({.direction = EmulatedI2cTransfer::Direction::write,
                        .address = address,
                        .bytes = {bytes.begin(), bytes.end()},
                        .errorNumber = result.errorNumber});
  return result;
}

I2cResult EmulatedI2cBus::read(std::uint8_t address, std::span<std::uint8_t> bytes) {
  const auto result = device_->read(address, bytes);
  const std::lock_guard lock(mutex_);
  EmulatedI2cTransfer transfer{.direction = EmulatedI2cTransfer::Direction::read, .address = address,
                               .bytes = {}, .errorNumber = result.errorNumber};
  if (result.ok()) transfer.bytes.assign(bytes.begin(), bytes.end());
  transfers_.push_back(std::move(transfer));
  return result;
}

std::vector<EmulatedI2cTransfer> EmulatedI2cBus::transfers() const {
  const std::lock_guard lock(mutex_);
  return transfers_;
}

void EmulatedI2cBus::clearTransfers() {
  const std::lock_guard lock(mutex_);
  transfers_.clear();
}

void EmulatedI2cBusOpener::attach(int bus, std::shared_ptr<DdcCiDeviceEmulator> device) {
  const std::lock_guard lock(mutex_);
  devices_[bus] = std::move(device);
}

std::unique_ptr<I2cDevice> EmulatedI2cBusOpener::open(int bus, int& errorNumber) {
  const std::lock_guard lock(mutex_);
  const auto found = devices_.find(bus);
  if (found == devices_.end()) {
    errorNumber = ENOENT;
    return nullptr;
  }
  errorNumber = 0;
  return std::make_unique<EmulatedI2cBus>(found->second);
}

}  // namespace dravolin
