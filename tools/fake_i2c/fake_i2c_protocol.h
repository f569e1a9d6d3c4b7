#pragma once

#include <sys/socket.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

// What the preload library and the emulator server say to each other over the server's Unix
// socket. Both ends run on one machine from one build, so the headers go in native byte order.
// Header-only and free of the rest of the project: the preload library links nothing of ours.
//
// Each open of /dev/i2c-N is one connection. The client sends a request (header, then `length`
// bytes); the server answers every request with a reply (header, then `length` bytes) before
// reading the next. `error` is the errno the i2c-dev call would fail with, 0 on success.

namespace dravolin::fake_i2c {

// The socket's name inside the server's folder.
inline constexpr const char* kSocketName = "i2c.sock";
// The file that marks a folder as ours, so a rerun may clear it.
inline constexpr const char* kMarkerName = ".dravolin-fake-i2c";
// The file in the folder that makes every open of a connector's sysfs `edid` take that many
// milliseconds (a decimal number), as the kernel's connector probe does on hot-plug or resume.
inline constexpr const char* kEdidDelayName = "edid-delay-ms";
// The environment variable naming the folder; without it the preload library does nothing.
inline constexpr const char* kFolderVariable = "DRAVOLIN_FAKE_I2C";

// The slave address that I2C_SLAVE selects stays with the client, which puts it into each
// message: plain read() and write() travel as a transfer of one message, as i2c-dev makes them.
enum class Op : std::uint32_t {
  open = 1,       // arg: bus number. The first request of a connection.
  transfer = 2,   // payload: messages (see TransferMessage); the reply carries what they read.
  functions = 3,  // the reply carries the adapter's I2C_FUNCS mask as a std::uint64_t.
  setFaults = 4,  // arg: bus number; payload: a fault text as the server's --fault takes it.
};

// The transfer request's flag in `arg`: the messages come from an SMBus call, which an SMBus
// controller carries itself; plain I2C messages it refuses.
inline constexpr std::uint32_t kTransferFromSmbus = 1;

struct RequestHeader {
  Op op{};
  std::uint32_t arg = 0;
  std::uint32_t length = 0;
};

struct ReplyHeader {
  std::int32_t error = 0;
  std::uint32_t length = 0;
};

// One message inside a transfer request, followed by `length` bytes for a write. `flags` are
// i2c_msg's (I2C_M_RD for a read).
struct TransferMessage {
  std::uint16_t address = 0;
  std::uint16_t flags = 0;
  std::uint16_t length = 0;
};

// i2c-dev's own limits: one read or write moves at most this many bytes, one I2C_RDWR carries at
// most this many messages.
inline constexpr std::uint32_t kMaxMessageBytes = 8192;
inline constexpr std::uint32_t kMaxTransferMessages = 42;

// Sends exactly `size` bytes on the connection; false when the peer went away.
inline bool sendAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Receives exactly `size` bytes from the connection; false when the peer went away first.
inline bool receiveAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t received = ::recv(fd, bytes, size, MSG_WAITALL);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) return false;
    bytes += received;
    size -= static_cast<std::size_t>(received);
  }
  return true;
}

}  // namespace dravolin::fake_i2c
