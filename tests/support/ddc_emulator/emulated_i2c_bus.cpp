#include "ddc_emulator/emulated_i2c_bus.h"

#include <cerrno>
#include <utility>

namespace dravolin {

void EmulatedI2cTransferLog::add(EmulatedI2cTransfer transfer) {
  const std::lock_guard lock(mutex_);
  transfers_.push_back(std::move(transfer));
}

std::vector<EmulatedI2cTransfer> EmulatedI2cTransferLog::transfers() const {
  const std::lock_guard lock(mutex_);
  return transfers_;
}

void EmulatedI2cTransferLog::clear() {
  const std::lock_guard lock(mutex_);
  transfers_.clear();
}

EmulatedI2cBus::EmulatedI2cBus(std::shared_ptr<DdcCiDeviceEmulator> device, std::shared_ptr<EmulatedI2cTransferLog> log)
    : device_(std::move(device)), log_(std::move(log)) {}

I2cResult EmulatedI2cBus::write(std::uint8_t address, std::span<const std::uint8_t> bytes) {
  const auto result = device_ ? device_->write(address, bytes) : I2cResult{ENXIO};
  log_->add({.direction = EmulatedI2cTransfer::Direction::write,
             .address = address,
             .bytes = {bytes.begin(), bytes.end()},
             .errorNumber = result.errorNumber});
  return result;
}

I2cResult EmulatedI2cBus::read(std::uint8_t address, std::span<std::uint8_t> bytes) {
  const auto result = device_ ? device_->read(address, bytes) : I2cResult{ENXIO};
  EmulatedI2cTransfer transfer{.direction = EmulatedI2cTransfer::Direction::read, .address = address,
                               .bytes = {}, .errorNumber = result.errorNumber};
  if (result.ok()) transfer.bytes.assign(bytes.begin(), bytes.end());
  log_->add(std::move(transfer));
  return result;
}

std::vector<EmulatedI2cTransfer> EmulatedI2cBus::transfers() const { return log_->transfers(); }

void EmulatedI2cBus::clearTransfers() { log_->clear(); }

void EmulatedI2cBusOpener::attach(int bus, std::shared_ptr<DdcCiDeviceEmulator> device) {
  const std::lock_guard lock(mutex_);
  buses_[bus] = Attached{std::move(device), std::make_shared<EmulatedI2cTransferLog>()};
}

std::unique_ptr<I2cDevice> EmulatedI2cBusOpener::open(int bus, int& errorNumber) {
  const std::lock_guard lock(mutex_);
  const auto found = buses_.find(bus);
  if (found == buses_.end()) {
    errorNumber = ENOENT;
    return nullptr;
  }
  errorNumber = 0;
  return std::make_unique<EmulatedI2cBus>(found->second.device, found->second.log);
}

std::vector<EmulatedI2cTransfer> EmulatedI2cBusOpener::transfersOn(int bus) const {
  const std::lock_guard lock(mutex_);
  const auto found = buses_.find(bus);
  return found == buses_.end() ? std::vector<EmulatedI2cTransfer>{} : found->second.log->transfers();
}

}  // namespace dravolin
