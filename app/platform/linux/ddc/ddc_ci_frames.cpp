#include "platform/linux/ddc/ddc_ci_frames.h"

namespace dravolin {
namespace {

constexpr std::size_t kSourceIndex = 0;
constexpr std::size_t kLengthIndex = 1;
constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kChecksumSize = 1;

// Offsets inside the reply's data.
constexpr std::size_t kReplyOpcode = kHeaderSize;
constexpr std::size_t kReplyResult = kHeaderSize + 1;
constexpr std::size_t kReplyCode = kHeaderSize + 2;
constexpr std::size_t kReplyType = kHeaderSize + 3;
constexpr std::size_t kReplyMaximumHigh = kHeaderSize + 4;
constexpr std::size_t kReplyCurrentHigh = kHeaderSize + 6;

std::uint8_t lengthByte(std::size_t dataLength) {
  return static_cast<std::uint8_t>(kDdcCiLengthFlag | (dataLength & kDdcCiLengthMask));
}

std::uint16_t bigEndianAt(std::span<const std::uint8_t> bytes, std::size_t index) {
  return static_cast<std::uint16_t>((bytes[index] << 8) | bytes[index + 1]);
}

}  // namespace

std::uint8_t ddcCiChecksum(std::uint8_t seed, std::span<const std::uint8_t> bytes) {
  std::uint8_t checksum = seed;
  for (const auto byte : bytes) checksum ^= byte;
  return checksum;
}

std::array<std::uint8_t, kGetVcpRequestSize> encodeGetVcpRequest(std::uint8_t code) {
  std::array<std::uint8_t, kGetVcpRequestSize> frame{kDdcCiHostSource, lengthByte(2), kGetVcpFeatureOpcode, code, 0};
  frame.back() = ddcCiChecksum(kDdcCiDisplayAddress, std::span(frame).first(frame.size() - kChecksumSize));
  return frame;
}

std::array<std::uint8_t, kSetVcpRequestSize> encodeSetVcpRequest(std::uint8_t code, std::uint16_t value) {
  std::array<std::uint8_t, kSetVcpRequestSize> frame{
      kDdcCiHostSource, lengthByte(4), kSetVcpFeatureOpcode, code, static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value & 0xFFU), 0};
  frame.back() = ddcCiChecksum(kDdcCiDisplayAddress, std::span(frame).first(frame.size() - kChecksumSize));
  return frame;
}

DecodedVcpReply decodeGetVcpReply(std::span<const std::uint8_t> bytes, std::uint8_t requestedCode) {
  if (bytes.empty()) return DdcCiReplyError::truncated;
  if (bytes[kSourceIndex] != kDdcCiDisplayAddress) return DdcCiReplyError::badSource;
  if (bytes.size() < kHeaderSize) return DdcCiReplyError::truncated;
  const auto length = bytes[kLengthIndex];
  if ((length & kDdcCiLengthFlag) == 0) return DdcCiReplyError::badLength;
  const auto dataLength = static_cast<std::size_t>(length & kDdcCiLengthMask);
  const auto frameSize = kHeaderSize + dataLength + kChecksumSize;
  if (bytes.size() < frameSize) return DdcCiReplyError::truncated;
  const auto frame = bytes.first(frameSize);
  if (ddcCiChecksum(kDdcCiHostAddress, frame.first(frameSize - kChecksumSize)) != frame.back()) {
    return DdcCiReplyError::badChecksum;
  }
  if (dataLength == 0) return DdcCiReplyError::nullMessage;
  if (dataLength != kGetVcpReplyDataLength) return DdcCiReplyError::badLength;
  if (frame[kReplyOpcode] != kGetVcpFeatureReplyOpcode) return DdcCiReplyError::wrongOpcode;
  // The code before the result: an "unsupported" left over from another request says nothing
  // about this one.
  if (frame[kReplyCode] != requestedCode) return DdcCiReplyError::wrongCode;
  if (frame[kReplyResult] == kVcpResultUnsupportedCode) return DdcCiReplyError::unsupportedCode;
  if (frame[kReplyResult] != kVcpResultNoError) return DdcCiReplyError::badResultCode;
  return VcpFeatureReply{.code = frame[kReplyCode],
                         .type = frame[kReplyType],
                         .maximum = bigEndianAt(frame, kReplyMaximumHigh),
                         .current = bigEndianAt(frame, kReplyCurrentHigh)};
}

std::string_view describeDdcCiReplyError(DdcCiReplyError error) {
  switch (error) {
    case DdcCiReplyError::nullMessage:
      return "DDC/CI null message: the monitor had no reply ready";
    case DdcCiReplyError::badSource:
      return "DDC/CI reply came from an unexpected source address";
    case DdcCiReplyError::badLength:
      return "DDC/CI reply had an invalid length";
    case DdcCiReplyError::truncated:
      return "DDC/CI reply was cut short";
    case DdcCiReplyError::badChecksum:
      return "DDC/CI reply had a bad checksum";
    case DdcCiReplyError::wrongOpcode:
      return "DDC/CI reply was not a VCP feature reply";
    case DdcCiReplyError::wrongCode:
      return "DDC/CI reply was for another VCP code";
    case DdcCiReplyError::unsupportedCode:
      return "DDC/CI reply said the VCP code is unsupported";
    case DdcCiReplyError::badResultCode:
      return "DDC/CI reply had an unknown result code";
  }
  return "DDC/CI reply was invalid";
}

}  // namespace dravolin
