#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "ddc_emulator/ddc_ci_device_emulator.h"

namespace dravolin::fake_i2c {

// "nack", "null,for=3", "delay=200", "clear"...: the faults of one bus, as --fault and the
// running server take them. The words: nack (the monitor stops acknowledging: EREMOTEIO), null
// (null messages only), checksum (bad checksums), truncated (replies cut short), stale (the
// previous reply again), noddc (DDC/CI switched off: ENXIO), delay=MS (every transfer slower),
// for=N (the faults clear after N transfers), clear (none).
std::variant<DdcCiEmulatorFaults, std::string> parseFaults(std::string_view text);

// How the monitors keep DDC/CI's pauses.
enum class TimingMode {
  fleet,   // each monitor takes the time its fleet entry gives per read and write
  none,    // no latency at all, for quick runs
  strict,  // the fleet's latency, and a monitor that is asked too soon does not answer: a reply
           // read sooner than 40 ms after its request is a null message, a command sooner than
           // 50 ms after the previous transfer is ignored
};

// One I2C adapter as the server serves it.
struct ServedBus {
  bool smbusOnly = false;                        // an SMBus controller: plain I2C messages fail
  std::shared_ptr<DdcCiDeviceEmulator> monitor;  // null when nothing is plugged in
};

// Serves the buses on a Unix socket, one thread per connection, until stopped. A bus serves one
// transfer at a time, whichever connection it comes from, as an adapter does.
class FakeI2cServer {
 public:
  FakeI2cServer(std::filesystem::path socketPath, std::map<int, ServedBus> buses, TimingMode timing);
  ~FakeI2cServer();
  FakeI2cServer(const FakeI2cServer&) = delete;
  FakeI2cServer& operator=(const FakeI2cServer&) = delete;

  // Binds and listens; throws std::system_error.
  void start();
  // Ends every connection and waits for their threads. Calls blocked inside a hung monitor must
  // have been released first.
  void stop();

 private:
  struct Bus {
    ServedBus served;
    std::mutex transfer;  // one transfer at a time
    // For strict timing, guarded by `transfer`.
    std::optional<std::chrono::steady_clock::time_point> lastRequestEnd;
    std::optional<std::chrono::steady_clock::time_point> lastTransferEnd;
    std::size_t spdOffset = 0;  // the SMBus EEPROM's address pointer
  };
  struct Connection {
    int fd = -1;
    std::thread thread;
    bool done = false;  // guarded by connectionsMutex_
  };

  void acceptLoop();
  void serve(Connection& connection);
  // The reply to one request; `bus` is the connection's bus once opened.
  std::pair<int, std::string> handle(std::uint32_t op, std::uint32_t arg, const std::string& payload, Bus*& bus);
  int transfer(Bus& bus, std::uint32_t arg, const std::string& payload, std::string& received);
  int smbusTransfer(Bus& bus, std::uint8_t address, bool reading, std::span<const std::uint8_t> written,
                    std::span<std::uint8_t> into);
  int monitorTransfer(Bus& bus, std::uint8_t address, bool reading, std::span<const std::uint8_t> written,
                      std::span<std::uint8_t> into);
  void reapFinished();

  const std::filesystem::path socketPath_;
  std::map<int, std::unique_ptr<Bus>> buses_;
  const TimingMode timing_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::thread acceptThread_;
  std::mutex connectionsMutex_;
  std::list<Connection> connections_;
};

}  // namespace dravolin::fake_i2c
