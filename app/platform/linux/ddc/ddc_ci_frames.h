#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

// The host side of the DDC/CI frames that get and set one VCP feature. A host frame goes to
// the display's slave address and reads: source address, length byte (0x80 | data bytes),
// the data, checksum. The checksum is the XOR of every byte before it and of the address the
// frame is meant for (in its 8-bit write form), since that byte is on the wire but not in the
// buffer handed to the I2C driver. Multi-byte values are big-endian.

namespace dravolin {

// 7-bit I2C slave addresses, as the kernel wants them.
constexpr std::uint8_t kDdcCiSlaveAddress = 0x37;
constexpr std::uint8_t kEdidSlaveAddress = 0x50;

// 8-bit addresses inside the frames and their checksums.
constexpr std::uint8_t kDdcCiDisplayAddress = 0x6E;  // the display: seeds host checksums, sources replies
constexpr std::uint8_t kDdcCiHostSource = 0x51;      // the host as the source of its frames
constexpr std::uint8_t kDdcCiHostAddress = 0x50;     // the host as a reply's destination: seeds reply checksums

constexpr std::uint8_t kDdcCiLengthFlag = 0x80;  // set in every length byte
constexpr std::uint8_t kDdcCiLengthMask = 0x7F;

constexpr std::uint8_t kGetVcpFeatureOpcode = 0x01;
constexpr std::uint8_t kGetVcpFeatureReplyOpcode = 0x02;
constexpr std::uint8_t kSetVcpFeatureOpcode = 0x03;

constexpr std::uint8_t kVcpResultNoError = 0x00;
constexpr std::uint8_t kVcpResultUnsupportedCode = 0x01;

constexpr std::uint8_t kVcpTypeSetParameter = 0x00;
constexpr std::uint8_t kVcpTypeMomentary = 0x01;

// Source, length, opcode, result, code, type, maximum (2), current (2), checksum.
constexpr std::size_t kGetVcpReplyDataLength = 8;
constexpr std::size_t kGetVcpReplySize = 2 + kGetVcpReplyDataLength + 1;
constexpr std::size_t kGetVcpRequestSize = 5;
constexpr std::size_t kSetVcpRequestSize = 7;

// XOR of `seed` and every byte.
std::uint8_t ddcCiChecksum(std::uint8_t seed, std::span<const std::uint8_t> bytes);

// The bytes to write to kDdcCiSlaveAddress.
std::array<std::uint8_t, kGetVcpRequestSize> encodeGetVcpRequest(std::uint8_t code);
std::array<std::uint8_t, kSetVcpRequestSize> encodeSetVcpRequest(std::uint8_t code, std::uint16_t value);

// A well-formed Get VCP Feature reply for the code asked about.
struct VcpFeatureReply {
  std::uint8_t code = 0;
  std::uint8_t type = kVcpTypeSetParameter;
  std::uint16_t maximum = 0;
  std::uint16_t current = 0;
  friend bool operator==(const VcpFeatureReply&, const VcpFeatureReply&) = default;
};

// Why a buffer read from kDdcCiSlaveAddress is not a usable reply.
enum class DdcCiReplyError {
  nullMessage,      // a valid frame without data: the display has no answer (yet)
  badSource,        // the first byte is not the display's address
  badLength,        // the length byte lacks its flag or gives a size no reply has
  truncated,        // the bytes end before the frame the header describes
  badChecksum,
  wrongOpcode,      // some other reply
  wrongCode,        // a reply about another VCP code, typically one left over from before
  unsupportedCode,  // the display says it has no such VCP code
  badResultCode,    // a result code that is neither "no error" nor "unsupported"
};

using DecodedVcpReply = std::variant<VcpFeatureReply, DdcCiReplyError>;

// Decodes a Get VCP Feature reply to a request for `requestedCode`. Bytes after the frame are
// ignored: a host reads a fixed number of bytes and a shorter frame (the null message) leaves
// whatever the bus gives after it.
DecodedVcpReply decodeGetVcpReply(std::span<const std::uint8_t> bytes, std::uint8_t requestedCode);

// "DDC/CI reply had a bad checksum" and the like, for error texts.
std::string_view describeDdcCiReplyError(DdcCiReplyError error);

}  // namespace dravolin
