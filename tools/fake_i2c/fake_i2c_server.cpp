#include "fake_i2c_server.h"

#include <linux/i2c.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#include "fake_i2c_protocol.h"
#include "platform/linux/ddc/ddc_ci_frames.h"

namespace dravolin::fake_i2c {
namespace {

namespace protocol = ::dravolin::fake_i2c;
using Clock = std::chrono::steady_clock;

// The pauses a monitor needs, which strict timing holds programs to.
constexpr std::chrono::milliseconds kReplyDelay{40};
constexpr std::chrono::milliseconds kCommandSpacing{50};

// A request larger than this is no client of ours: 42 messages of 8 KiB and their headers.
constexpr std::uint32_t kMaxRequestBytes = protocol::kMaxTransferMessages * (protocol::kMaxMessageBytes + 6);

constexpr std::uint64_t kDisplayAdapterFunctions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
constexpr std::uint64_t kSmbusControllerFunctions = I2C_FUNC_SMBUS_QUICK | I2C_FUNC_SMBUS_BYTE | I2C_FUNC_SMBUS_BYTE_DATA |
                                                    I2C_FUNC_SMBUS_WORD_DATA | I2C_FUNC_SMBUS_BLOCK_DATA |
                                                    I2C_FUNC_SMBUS_I2C_BLOCK | I2C_FUNC_SMBUS_PEC;

// The start of a DDR4 module's SPD, enough to look like one to i2cdump.
constexpr std::array<std::uint8_t, 8> kSpdStart{0x23, 0x11, 0x0C, 0x02, 0x45, 0x21, 0x00, 0x08};

std::vector<std::uint8_t> nullMessage() {
  std::vector<std::uint8_t> frame{kDdcCiDisplayAddress, kDdcCiLengthFlag};
  frame.push_back(ddcCiChecksum(kDdcCiHostAddress, frame));
  return frame;
}

}  // namespace

std::variant<DdcCiEmulatorFaults, std::string> parseFaults(std::string_view text) {
  DdcCiEmulatorFaults faults;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const auto word = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const auto equals = word.find('=');
    const auto name = word.substr(0, equals);
    std::uint32_t number = 0;
    if (equals != std::string_view::npos) {
      const auto digits = word.substr(equals + 1);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return "'" + std::string(word) + "' needs a whole number after '='";
      }
      if (name != "delay" && name != "for") return "'" + std::string(name) + "' takes no number";
    } else if (name == "delay" || name == "for") {
      return "'" + std::string(name) + "' needs a number: " + std::string(name) + "=N";
    }
    if (name == "nack") {
      faults.nack = true;
    } else if (name == "null") {
      faults.nullReply = true;
    } else if (name == "checksum") {
      faults.badChecksum = true;
    } else if (name == "truncated") {
      faults.truncatedReply = true;
    } else if (name == "stale") {
      faults.staleReply = true;
    } else if (name == "noddc") {
      faults.noDdcCi = true;
    } else if (name == "delay") {
      faults.extraDelay = std::chrono::milliseconds(number);
    } else if (name == "for") {
      faults.lastFor = number;
    } else if (name == "clear") {
      faults = {};
    } else {
      return "unknown fault '" + std::string(word) +
             "'; the faults: nack, null, checksum, truncated, stale, noddc, delay=MS, for=N, clear";
    }
  }
  return faults;
}

FakeI2cServer::FakeI2cServer(std::filesystem::path socketPath, std::map<int, ServedBus> buses, TimingMode timing)
    : socketPath_(std::move(socketPath)), timing_(timing) {
  for (auto& [number, served] : buses) {
    auto bus = std::make_unique<Bus>();
    bus->served = std::move(served);
    buses_.emplace(number, std::move(bus));
  }
}

FakeI2cServer::~FakeI2cServer() { stop(); }

void FakeI2cServer::start() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto path = socketPath_.string();
  if (path.size() >= sizeof address.sun_path) {
    throw std::system_error(ENAMETOOLONG, std::generic_category(), "socket path " + path + " is too long");
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  ::unlink(path.c_str());
  if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0) {
    throw std::system_error(errno, std::generic_category(), "listening on " + path);
  }
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

void FakeI2cServer::stop() {
  if (acceptThread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    acceptThread_.join();
  }
  {
    // A connection blocked reading its next request wakes up to end of file.
    const std::lock_guard lock(connectionsMutex_);
    for (auto& connection : connections_) ::shutdown(connection.fd, SHUT_RDWR);
  }
  for (auto& connection : connections_) {
    if (connection.thread.joinable()) connection.thread.join();
    ::close(connection.fd);
  }
  connections_.clear();
  for (int* fd : {&listenFd_, &wakeFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  ::unlink(socketPath_.c_str());
}

void FakeI2cServer::acceptLoop() {
  std::array<pollfd, 2> waits{pollfd{listenFd_, POLLIN, 0}, pollfd{wakeFd_, POLLIN, 0}};
  for (;;) {
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    reapFinished();
    const std::lock_guard lock(connectionsMutex_);
    auto& connection = connections_.emplace_back();
    connection.fd = fd;
    connection.thread = std::thread([this, &connection] { serve(connection); });
  }
}

void FakeI2cServer::reapFinished() {
  std::list<Connection> finished;
  {
    const std::lock_guard lock(connectionsMutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      const auto next = std::next(it);
      if (it->done) finished.splice(finished.end(), connections_, it);
      it = next;
    }
  }
  for (auto& connection : finished) {
    connection.thread.join();
    ::close(connection.fd);
  }
}

void FakeI2cServer::serve(Connection& connection) {
  Bus* bus = nullptr;
  for (;;) {
    protocol::RequestHeader request;
    if (!protocol::receiveAll(connection.fd, &request, sizeof request) || request.length > kMaxRequestBytes) break;
    std::string payload(request.length, '\0');
    if (!payload.empty() && !protocol::receiveAll(connection.fd, payload.data(), payload.size())) break;
    const auto [error, reply] = handle(static_cast<std::uint32_t>(request.op), request.arg, payload, bus);
    const protocol::ReplyHeader header{error, static_cast<std::uint32_t>(reply.size())};
    if (!protocol::sendAll(connection.fd, &header, sizeof header) ||
        !protocol::sendAll(connection.fd, reply.data(), reply.size())) {
      break;
    }
  }
  const std::lock_guard lock(connectionsMutex_);
  connection.done = true;
}

std::pair<int, std::string> FakeI2cServer::handle(std::uint32_t op, std::uint32_t arg, const std::string& payload,
                                                  Bus*& bus) {
  const auto busNumbered = [&](std::uint32_t number) -> Bus* {
    const auto found = buses_.find(static_cast<int>(number));
    return found == buses_.end() ? nullptr : found->second.get();
  };
  switch (static_cast<protocol::Op>(op)) {
    case protocol::Op::open:
      bus = busNumbered(arg);
      // i2c-dev's answer for a node whose adapter is gone.
      return {bus != nullptr ? 0 : ENODEV, {}};
    case protocol::Op::transfer: {
      if (bus == nullptr) return {EBADF, {}};
      std::string received;
      const int error = transfer(*bus, arg, payload, received);
      return {error, error == 0 ? received : std::string()};
    }
    case protocol::Op::functions: {
      if (bus == nullptr) return {EBADF, {}};
      const std::uint64_t functions = bus->served.smbusOnly ? kSmbusControllerFunctions : kDisplayAdapterFunctions;
      return {0, std::string(reinterpret_cast<const char*>(&functions), sizeof functions)};
    }
    case protocol::Op::setFaults: {
      auto* target = busNumbered(arg);
      if (target == nullptr || !target->served.monitor) return {ENODEV, {}};
      auto parsed = parseFaults(payload);
      if (const auto* message = std::get_if<std::string>(&parsed)) return {EINVAL, *message};
      target->served.monitor->setFaults(std::get<DdcCiEmulatorFaults>(parsed));
      return {0, {}};
    }
  }
  return {EINVAL, {}};
}

int FakeI2cServer::transfer(Bus& bus, std::uint32_t arg, const std::string& payload, std::string& received) {
  struct Message {
    protocol::TransferMessage header;
    std::span<const std::uint8_t> written;
  };
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
  std::vector<Message> messages;
  std::size_t readTotal = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    Message message{};
    if (bytes.size() - at < sizeof message.header) return EINVAL;
    std::memcpy(&message.header, bytes.data() + at, sizeof message.header);
    at += sizeof message.header;
    if ((message.header.flags & I2C_M_RD) != 0) {
      readTotal += message.header.length;
    } else {
      if (bytes.size() - at < message.header.length) return EINVAL;
      message.written = bytes.subspan(at, message.header.length);
      at += message.header.length;
    }
    if (message.header.address > 0x7F || (message.header.flags & I2C_M_TEN) != 0) return EINVAL;
    messages.push_back(message);
  }
  if (messages.empty() || messages.size() > protocol::kMaxTransferMessages) return EINVAL;
  // The i801 has no way to send plain I2C messages; i2c-dev says so for read, write and I2C_RDWR.
  const bool smbus = bus.served.smbusOnly;
  if (smbus && arg != protocol::kTransferFromSmbus) return EOPNOTSUPP;

  std::vector<std::uint8_t> readBytes(readTotal);
  std::size_t readAt = 0;
  const std::lock_guard lock(bus.transfer);
  for (const auto& message : messages) {
    const bool reading = (message.header.flags & I2C_M_RD) != 0;
    const auto into = reading ? std::span<std::uint8_t>(readBytes).subspan(readAt, message.header.length) : std::span<std::uint8_t>();
    const auto address = static_cast<std::uint8_t>(message.header.address);
    const int error = smbus ? smbusTransfer(bus, address, reading, message.written, into)
                            : monitorTransfer(bus, address, reading, message.written, into);
    if (error != 0) return error;
    if (reading) readAt += message.header.length;
  }
  received.assign(readBytes.begin(), readBytes.end());
  return 0;
}

int FakeI2cServer::smbusTransfer(Bus& bus, std::uint8_t address, bool reading, std::span<const std::uint8_t> written,
                                 std::span<std::uint8_t> into) {
  if (address != kEdidSlaveAddress) return ENXIO;
  constexpr std::size_t kSpdSize = 512;
  const auto byteAt = [](std::size_t offset) { return offset < kSpdStart.size() ? kSpdStart[offset] : std::uint8_t{0}; };
  if (!reading) {
    if (!written.empty()) bus.spdOffset = written[0];
    return 0;
  }
  for (auto& byte : into) {
    byte = byteAt(bus.spdOffset);
    bus.spdOffset = (bus.spdOffset + 1) % kSpdSize;
  }
  return 0;
}

int FakeI2cServer::monitorTransfer(Bus& bus, std::uint8_t address, bool reading, std::span<const std::uint8_t> written,
                                   std::span<std::uint8_t> into) {
  if (!bus.served.monitor) return ENXIO;
  auto& monitor = *bus.served.monitor;
  const bool ddcCi = address == kDdcCiSlaveAddress;
  const auto now = Clock::now();
  if (timing_ == TimingMode::strict && ddcCi) {
    // A monitor asked too early has nothing to say yet, or is still busy with the last command.
    if (reading && bus.lastRequestEnd && now - *bus.lastRequestEnd < kReplyDelay) {
      const auto frame = nullMessage();
      std::fill(into.begin(), into.end(), std::uint8_t{0xFF});
      std::copy_n(frame.begin(), std::min(frame.size(), into.size()), into.begin());
      bus.lastTransferEnd = Clock::now();
      return 0;
    }
    if (!reading && bus.lastTransferEnd && now - *bus.lastTransferEnd < kCommandSpacing) {
      bus.lastTransferEnd = Clock::now();
      return 0;
    }
  }
  const auto result = reading ? monitor.read(address, into) : monitor.write(address, written);
  if (ddcCi && result.ok()) {
    bus.lastTransferEnd = Clock::now();
    if (!reading) bus.lastRequestEnd = bus.lastTransferEnd;
  }
  return result.errorNumber;
}

}  // namespace dravolin::fake_i2c
