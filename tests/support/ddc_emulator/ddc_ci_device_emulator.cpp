#include "ddc_emulator/ddc_ci_device_emulator.h"

#include <algorithm>
#include <utility>

#include "platform/linux/ddc/ddc_ci_frames.h"

namespace dravolin {
namespace {

constexpr std::size_t kHeaderSize = 2;  // source, length
constexpr std::size_t kGetRequestDataLength = 2;  // opcode, code
constexpr std::size_t kSetRequestDataLength = 4;  // opcode, code, value high, value low
constexpr std::uint8_t kIdleBusByte = 0xFF;       // what a read clocks in when nobody drives the bus
constexpr std::uint8_t kChecksumCorruption = 0x5A;
constexpr std::size_t kTruncatedReplyBytes = 5;
constexpr std::uint32_t kWireMask = 0xFFFF;

// Sized at once: GCC 12 takes an insert behind the two header bytes for a write past them
// (-Warray-bounds, optimised builds).
std::vector<std::uint8_t> replyFrame(std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> frame(kHeaderSize + data.size());
  frame[0] = kDdcCiDisplayAddress;
  frame[1] = static_cast<std::uint8_t>(kDdcCiLengthFlag | (data.size() & kDdcCiLengthMask));
  std::copy(data.begin(), data.end(), frame.data() + kHeaderSize);
  frame.push_back(ddcCiChecksum(kDdcCiHostAddress, frame));
  return frame;
}

std::vector<std::uint8_t> nullMessage() { return replyFrame({}); }

std::vector<std::uint8_t> vcpReply(std::uint8_t result, std::uint8_t code, std::uint32_t maximum,
                                   std::uint32_t current) {
  // A monitor carries 16 bits of each; the simulated readings already split wider values.
  const auto max16 = maximum & kWireMask;
  const auto current16 = current & kWireMask;
  return replyFrame({kGetVcpFeatureReplyOpcode, result, code, kVcpTypeSetParameter,
                     static_cast<std::uint8_t>(max16 >> 8), static_cast<std::uint8_t>(max16 & 0xFFU),
                     static_cast<std::uint8_t>(current16 >> 8), static_cast<std::uint8_t>(current16 & 0xFFU)});
}

// The data of a well-formed host frame, or none.
std::optional<std::span<const std::uint8_t>> hostFrameData(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize + 1 || bytes[0] != kDdcCiHostSource) return std::nullopt;
  if ((bytes[1] & kDdcCiLengthFlag) == 0) return std::nullopt;
  const auto dataLength = static_cast<std::size_t>(bytes[1] & kDdcCiLengthMask);
  if (bytes.size() != kHeaderSize + dataLength + 1) return std::nullopt;
  if (ddcCiChecksum(kDdcCiDisplayAddress, bytes.first(bytes.size() - 1)) != bytes.back()) return std::nullopt;
  return bytes.subspan(kHeaderSize, dataLength);
}

}  // namespace

DdcCiDeviceEmulator::DdcCiDeviceEmulator(std::shared_ptr<SimulatedMonitor> monitor, std::vector<std::uint8_t> edid,
                                         SimulatedTime time)
    : monitor_(std::move(monitor)), edid_(std::move(edid)), time_(std::move(time)) {}

DdcCiDeviceEmulator::DdcCiDeviceEmulator(const SimulatedFleetMember& member, SimulatedTime time)
    : DdcCiDeviceEmulator(member.monitor, member.edid, std::move(time)) {}

DdcCiEmulatorFaults DdcCiDeviceEmulator::faults() const {
  const std::lock_guard lock(mutex_);
  return faults_;
}

void DdcCiDeviceEmulator::setFaults(DdcCiEmulatorFaults faults) {
  const std::lock_guard lock(mutex_);
  faults_ = faults;
}

std::uint64_t DdcCiDeviceEmulator::requestCount() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::uint64_t DdcCiDeviceEmulator::ignoredWriteCount() const {
  const std::lock_guard lock(mutex_);
  return ignoredWrites_;
}

DdcCiEmulatorFaults DdcCiDeviceEmulator::takeFaults() {
  const std::lock_guard lock(mutex_);
  const auto current = faults_;
  if (faults_.lastFor > 0 && --faults_.lastFor == 0) faults_ = DdcCiEmulatorFaults{};
  return current;
}

void DdcCiDeviceEmulator::countIgnoredWrite() {
  const std::lock_guard lock(mutex_);
  ++ignoredWrites_;
}

std::optional<I2cResult> DdcCiDeviceEmulator::refusal(const DdcCiEmulatorFaults& faults) {
  if (faults.extraDelay.count() > 0) time_.sleep(faults.extraDelay);
  if (faults.noDdcCi || !monitor_->config().ddcCi) return I2cResult{ENXIO};
  if (faults.nack) return I2cResult{faults.nackErrorNumber};
  return std::nullopt;
}

I2cResult DdcCiDeviceEmulator::write(std::uint8_t address, std::span<const std::uint8_t> bytes) {
  const std::lock_guard bus(busMutex_);
  if (monitor_->isVanished()) return {ENXIO};
  if (address == kEdidSlaveAddress) {
    if (edid_.empty()) return {ENXIO};
    if (!bytes.empty()) edidOffset_ = bytes[0];
    return {};
  }
  if (address != kDdcCiSlaveAddress) return {ENXIO};
  const auto faults = takeFaults();
  if (const auto refused = refusal(faults)) return *refused;
  return writeDdcCi(bytes);
}

I2cResult DdcCiDeviceEmulator::read(std::uint8_t address, std::span<std::uint8_t> bytes) {
  const std::lock_guard bus(busMutex_);
  if (monitor_->isVanished()) return {ENXIO};
  if (address == kEdidSlaveAddress) {
    if (edid_.empty()) return {ENXIO};
    readEdid(bytes);
    return {};
  }
  if (address != kDdcCiSlaveAddress) return {ENXIO};
  const auto faults = takeFaults();
  if (const auto refused = refusal(faults)) return *refused;
  return readDdcCi(bytes, faults);
}

I2cResult DdcCiDeviceEmulator::writeDdcCi(std::span<const std::uint8_t> bytes) {
  // The bus acknowledged every byte either way: only the monitor's firmware finds a frame bad.
  const auto data = hostFrameData(bytes);
  if (!data || data->empty()) {
    countIgnoredWrite();
    return {};
  }
  const auto opcode = (*data)[0];
  if (opcode == kGetVcpFeatureOpcode && data->size() == kGetRequestDataLength) {
    pending_ = getVcpReply((*data)[1]);
  } else if (opcode == kSetVcpFeatureOpcode && data->size() == kSetRequestDataLength) {
    const auto value = static_cast<std::uint32_t>(((*data)[2] << 8) | (*data)[3]);
    // Set has no reply; a refused one (busy, DDC/CI off) goes unnoticed, as on a real monitor.
    static_cast<void>(monitor_->setVcp((*data)[1], value));
    pending_.reset();
  } else {
    countIgnoredWrite();
    return {};
  }
  const std::lock_guard lock(mutex_);
  ++requests_;
  return {};
}

DdcCiDeviceEmulator::Reply DdcCiDeviceEmulator::getVcpReply(std::uint8_t code) {
  std::uint32_t current = 0;
  std::uint32_t maximum = 0;
  if (monitor_->getVcp(code, current, maximum)) return vcpReply(kVcpResultNoError, code, maximum, current);
  // A busy or flaky monitor has no answer ready; one that cannot read the code says so.
  if (monitor_->isBusy() || monitor_->peek(code)) return nullMessage();
  return vcpReply(kVcpResultUnsupportedCode, code, 0, 0);
}

I2cResult DdcCiDeviceEmulator::readDdcCi(std::span<std::uint8_t> bytes, const DdcCiEmulatorFaults& faults) {
  auto reply = faults.staleReply ? delivered_.value_or(nullMessage()) : pending_.value_or(nullMessage());
  // A reply goes out once; later reads find nothing pending.
  if (pending_) delivered_ = std::move(pending_);
  pending_.reset();
  if (faults.nullReply) reply = nullMessage();
  if (faults.badChecksum) reply.back() ^= kChecksumCorruption;
  if (faults.truncatedReply && reply.size() > kTruncatedReplyBytes) reply.resize(kTruncatedReplyBytes);
  std::fill(bytes.begin(), bytes.end(), kIdleBusByte);
  std::copy_n(reply.begin(), std::min(reply.size(), bytes.size()), bytes.begin());
  return {};
}

void DdcCiDeviceEmulator::readEdid(std::span<std::uint8_t> bytes) {
  // Sequential reads run on through the block and wrap, like the EEPROM it stands for.
  for (auto& byte : bytes) {
    byte = edid_[edidOffset_ % edid_.size()];
    edidOffset_ = (edidOffset_ + 1) % edid_.size();
  }
}

}  // namespace dravolin
