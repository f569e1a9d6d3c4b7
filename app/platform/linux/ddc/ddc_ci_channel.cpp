#include "platform/linux/ddc/ddc_ci_channel.h"

#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/linux/ddc/ddc_ci_frames.h"

namespace dravolin {
namespace {

constexpr std::uint32_t kMaxWireValue = 0xFFFF;

// Faults of one transfer that the next one may not have: a NACK (drivers report it as ENXIO or
// EREMOTEIO), a lost arbitration (EAGAIN), a timeout or a generic bus error. Anything else (the
// adapter gone, the address claimed by a kernel driver) stays, so it is reported at once.
bool isTransient(int errorNumber) {
  return errorNumber == EIO || errorNumber == ENXIO || errorNumber == EREMOTEIO || errorNumber == ETIMEDOUT ||
         errorNumber == EAGAIN;
}

std::string transferError(int errorNumber) {
  return "I2C transfer failed: " + std::generic_category().message(errorNumber);
}

std::string afterAttempts(const std::string& failure, int attempts) {
  return failure + " (after " + std::to_string(attempts) + (attempts == 1 ? " attempt)" : " attempts)");
}

// What one attempt came to, and how long to wait before the next one.
struct AttemptFailure {
  std::string text;
  bool retry = true;
  std::chrono::milliseconds pause = DdcCiChannel::kCommandSpacing;
};

// Runs `attempt` (returning the value or an AttemptFailure) until it succeeds, a failure says
// not to retry, the attempts run out or the budget is spent.
template <class Value, class Attempt>
std::variant<Value, std::string> withRetries(const DdcCiTiming& timing, Attempt attempt) {
  const auto started = timing.now();
  AttemptFailure failure;
  int attempts = 0;
  while (attempts < DdcCiChannel::kAttempts) {
    if (attempts > 0) {
      if (timing.now() - started >= DdcCiChannel::kRetryBudget) break;
      timing.sleep(failure.pause);
    }
    ++attempts;
    auto outcome = attempt();
    if (auto* value = std::get_if<Value>(&outcome)) return std::move(*value);
    failure = std::get<AttemptFailure>(std::move(outcome));
    if (!failure.retry) return failure.text;
  }
  return afterAttempts(failure.text, attempts);
}

}  // namespace

DdcCiTiming DdcCiTiming::real() {
  return DdcCiTiming{
      .now = [] { return std::chrono::steady_clock::now(); },
      .sleep = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); },
  };
}

DdcCiChannel::DdcCiChannel(I2cDevice& device, DdcCiTiming timing) : device_(device), timing_(std::move(timing)) {}

VcpReadResult DdcCiChannel::readVcp(std::uint8_t code) {
  const auto request = encodeGetVcpRequest(code);
  auto outcome = withRetries<VcpFeatureReply>(timing_, [&]() -> std::variant<VcpFeatureReply, AttemptFailure> {
    if (const auto sent = device_.write(kDdcCiSlaveAddress, request); !sent.ok()) {
      return AttemptFailure{.text = transferError(sent.errorNumber), .retry = isTransient(sent.errorNumber)};
    }
    timing_.sleep(kReplyDelay);
    // One read of the longest reply we ask for: the reply is a single read transaction and its
    // length is only known once it is read. A shorter frame (the null message) states its own
    // length, and what the bus gives after it is ignored.
    std::array<std::uint8_t, kGetVcpReplySize> reply{};
    if (const auto received = device_.read(kDdcCiSlaveAddress, reply); !received.ok()) {
      return AttemptFailure{.text = transferError(received.errorNumber), .retry = isTransient(received.errorNumber)};
    }
    const auto decoded = decodeGetVcpReply(reply, code);
    if (const auto* feature = std::get_if<VcpFeatureReply>(&decoded)) return *feature;
    const auto error = std::get<DdcCiReplyError>(decoded);
    if (error == DdcCiReplyError::unsupportedCode) {
      return AttemptFailure{.text = "The monitor does not support VCP code " + vcpCodeText(code), .retry = false};
    }
    return AttemptFailure{.text = std::string(describeDdcCiReplyError(error)),
                          .pause = error == DdcCiReplyError::nullMessage ? kBusyPause : kCommandSpacing};
  });
  if (const auto* failure = std::get_if<std::string>(&outcome)) {
    return VcpReadResult{.ok = false, .error = *failure};
  }
  const auto& feature = std::get<VcpFeatureReply>(outcome);
  return VcpReadResult{.value = feature.current, .maximum = feature.maximum, .ok = true, .error = std::nullopt};
}

VcpWriteResult DdcCiChannel::writeVcp(std::uint8_t code, std::uint32_t value) {
  if (value > kMaxWireValue) {
    return VcpWriteResult{.ok = false,
                          .error = "Value " + std::to_string(value) + " for VCP code " + vcpCodeText(code) +
                                   " does not fit in the 16 bits DDC/CI carries"};
  }
  const auto request = encodeSetVcpRequest(code, static_cast<std::uint16_t>(value));
  auto outcome = withRetries<std::monostate>(timing_, [&]() -> std::variant<std::monostate, AttemptFailure> {
    if (const auto sent = device_.write(kDdcCiSlaveAddress, request); !sent.ok()) {
      return AttemptFailure{.text = transferError(sent.errorNumber), .retry = isTransient(sent.errorNumber)};
    }
    return std::monostate{};
  });
  if (const auto* failure = std::get_if<std::string>(&outcome)) return VcpWriteResult{.ok = false, .error = *failure};
  // Set has no reply, so nothing tells when the monitor is done with it: give it the time it
  // needs before whatever command comes next.
  timing_.sleep(kCommandSpacing);
  return VcpWriteResult{.ok = true, .error = std::nullopt};
}

}  // namespace dravolin
