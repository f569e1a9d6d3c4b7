// dravolin-fake-i2c: emulated monitors on a fake machine's I2C buses, for programs run under the
// preload library (libdravolin_fake_i2c.so). See usage() below.

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_i2c_protocol.h"
#include "fake_i2c_server.h"
#include "fake_sysfs_tree.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet_file.h"

namespace {

namespace fs = std::filesystem;
using namespace dravolin;
using namespace dravolin::fake_i2c;

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFailed = 2;

constexpr std::string_view kUsage =
    "Usage: dravolin-fake-i2c [--fleet FLEET.json] [--timing fleet|none|strict] [--fault BUS:FAULTS]...\n"
    "                         [--edid-delay MS] FOLDER\n"
    "       dravolin-fake-i2c --running --fault BUS:FAULTS... FOLDER\n"
    "\n"
    "Writes a fake sysfs and /dev under FOLDER for the monitors of a simulated fleet (the built-in\n"
    "one by default) and serves their I2C buses on FOLDER/i2c.sock, printing the layout and then\n"
    "'ready'. Programs see them when run with DRAVOLIN_FAKE_I2C=FOLDER and\n"
    "LD_PRELOAD=libdravolin_fake_i2c.so. The monitors keep their state until the server ends, on\n"
    "SIGTERM or SIGINT, or when its standard input is a pipe that closes.\n"
    "\n"
    "  --fleet FILE     the fleet file (see app/platform/sim/fleets/)\n"
    "  --timing MODE    fleet: each monitor's latency from the fleet (the default); none: no\n"
    "                   latency; strict: the fleet's latency, and a monitor asked too soon (a reply\n"
    "                   within 40 ms of its request, a command within 50 ms of the last transfer)\n"
    "                   does not answer\n"
    "  --fault BUS:FAULTS\n"
    "                   misbehaviour of the monitor on /dev/i2c-BUS, comma-separated: nack, null,\n"
    "                   checksum, truncated, stale, noddc, delay=MS, for=N (transfers, then they\n"
    "                   clear), clear\n"
    "  --edid-delay MS  every open of a connector's sysfs edid takes MS milliseconds, as when the\n"
    "                   kernel probes the connector on hot-plug or resume\n"
    "  --running        change the faults of the server already serving FOLDER\n";

struct Options {
  std::optional<fs::path> fleet;
  TimingMode timing = TimingMode::fleet;
  std::vector<std::pair<int, std::string>> faults;
  unsigned edidDelayMs = 0;
  bool running = false;
  fs::path folder;
};

struct UsageError {
  std::string message;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<fs::path> folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const auto& argument = arguments[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw UsageError{argument + " needs a value"};
      return arguments[++i];
    };
    if (argument == "-h" || argument == "--help") {
      std::cout << kUsage;
      std::exit(kExitOk);
    } else if (argument == "--fleet") {
      options.fleet = value();
    } else if (argument == "--timing") {
      const auto mode = value();
      if (mode == "fleet") {
        options.timing = TimingMode::fleet;
      } else if (mode == "none") {
        options.timing = TimingMode::none;
      } else if (mode == "strict") {
        options.timing = TimingMode::strict;
      } else {
        throw UsageError{"--timing takes fleet, none or strict, not '" + mode + "'"};
      }
    } else if (argument == "--fault") {
      const auto fault = value();
      const auto colon = fault.find(':');
      int bus = -1;
      if (colon != std::string::npos) {
        const auto [end, error] = std::from_chars(fault.data(), fault.data() + colon, bus);
        if (error != std::errc{} || end != fault.data() + colon) bus = -1;
      }
      if (colon == std::string::npos || bus < 0) throw UsageError{"--fault takes BUS:FAULTS, like 3:nack"};
      auto parsed = parseFaults(std::string_view(fault).substr(colon + 1));
      if (const auto* message = std::get_if<std::string>(&parsed)) throw UsageError{"--fault " + fault + ": " + *message};
      options.faults.emplace_back(bus, fault.substr(colon + 1));
    } else if (argument == "--edid-delay") {
      const auto text = value();
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.edidDelayMs);
      if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        throw UsageError{"--edid-delay takes a whole number of milliseconds, not '" + text + "'"};
      }
    } else if (argument == "--running") {
      options.running = true;
    } else if (argument.starts_with("-")) {
      throw UsageError{"unknown option " + argument};
    } else if (folder) {
      throw UsageError{"one FOLDER only"};
    } else {
      folder = argument;
    }
  }
  if (!folder) throw UsageError{"give the FOLDER"};
  if (options.running && (options.fleet || options.edidDelayMs != 0 || options.faults.empty())) {
    throw UsageError{"--running takes --fault options only"};
  }
  options.folder = fs::absolute(*folder);
  return options;
}

// Sends the faults to the server serving `folder`.
int changeRunningFaults(const Options& options) {
  const auto path = (options.folder / kSocketName).string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) throw UsageError{"the folder's path is too long for a socket"};
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::cerr << "dravolin-fake-i2c: no server at " << path << ": " << std::strerror(errno) << '\n';
    return kExitFailed;
  }
  int status = kExitOk;
  for (const auto& [bus, text] : options.faults) {
    const RequestHeader request{Op::setFaults, static_cast<std::uint32_t>(bus), static_cast<std::uint32_t>(text.size())};
    ReplyHeader reply;
    std::string message;
    const bool exchanged = ::send(fd, &request, sizeof request, MSG_NOSIGNAL) == sizeof request &&
                           ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()) &&
                           ::recv(fd, &reply, sizeof reply, MSG_WAITALL) == sizeof reply;
    if (exchanged && reply.length > 0) {
      message.resize(reply.length);
      if (::recv(fd, message.data(), message.size(), MSG_WAITALL) != static_cast<ssize_t>(message.size())) message.clear();
    }
    if (!exchanged) {
      std::cerr << "dravolin-fake-i2c: the server went away\n";
      status = kExitFailed;
      break;
    }
    if (reply.error != 0) {
      std::cerr << "dravolin-fake-i2c: bus " << bus << ": "
                << (message.empty() ? std::string(std::strerror(reply.error)) : message) << '\n';
      status = kExitFailed;
    }
  }
  ::close(fd);
  return status;
}

// Clears a folder left by an earlier run; refuses one that holds anything else.
void prepareFolder(const fs::path& folder) {
  fs::create_directories(folder);
  if (fs::exists(folder / kMarkerName)) {
    for (const auto* name : {"sys", "dev", kSocketName, kEdidDelayName}) fs::remove_all(folder / name);
  } else if (!fs::is_empty(folder)) {
    throw UsageError{folder.string() + " is neither empty nor an earlier dravolin-fake-i2c folder"};
  }
  std::ofstream(folder / kMarkerName) << "A fake sysfs and /dev written by dravolin-fake-i2c; removed on the next run.\n";
}

SimulatedFleetConfig loadFleet(const Options& options) {
  auto config = options.fleet ? loadSimulatedFleetFile(*options.fleet) : Result<SimulatedFleetConfig>(defaultSimulatedFleetConfig());
  if (!config.ok()) throw UsageError{config.error().message};
  auto fleet = std::move(config.value());
  if (options.timing == TimingMode::none) {
    for (auto& display : fleet.displays) {
      for (auto& monitor : display.monitors) monitor.latency = {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    }
  }
  return fleet;
}

// Whether stdin is a pipe or socket whose closing should end the server. A terminal or
// /dev/null is not: a server started in the background of a script reads end of file at once.
bool watchStdin() {
  struct stat status {};
  return ::fstat(STDIN_FILENO, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

int serve(const Options& options) {
  const SimulatedFleet fleet(loadFleet(options));
  prepareFolder(options.folder);
  const auto layout = planFakeLayout(fleet);
  writeFakeTree(options.folder, layout, fleet);
  if (options.edidDelayMs != 0) std::ofstream(options.folder / kEdidDelayName) << options.edidDelayMs << '\n';

  std::map<int, ServedBus> buses;
  for (const auto& bus : layout.buses) {
    ServedBus served;
    served.smbusOnly = bus.kind == FakeBus::Kind::smbus;
    if (bus.member) served.monitor = std::make_shared<DdcCiDeviceEmulator>(fleet.members().at(*bus.member));
    buses.emplace(bus.number, served);
  }
  for (const auto& [bus, text] : options.faults) {
    const auto found = buses.find(bus);
    if (found == buses.end() || !found->second.monitor) throw UsageError{"--fault: no monitor on bus " + std::to_string(bus)};
    found->second.monitor->setFaults(std::get<DdcCiEmulatorFaults>(parseFaults(text)));
  }

  // Blocked before any thread starts, so only the signalfd below takes them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
  if (signalFd < 0) throw std::system_error(errno, std::generic_category(), "signalfd");

  FakeI2cServer server(options.folder / kSocketName, buses, options.timing);
  server.start();
  std::cout << "dravolin-fake-i2c: " << fleet.members().size() << " monitors under " << options.folder.string() << "\n"
            << describeLayout(layout, fleet) << "export " << kFolderVariable << "=" << options.folder.string() << "\n"
            << "ready" << std::endl;

  std::vector<pollfd> waits{{signalFd, POLLIN, 0}};
  if (watchStdin()) waits.push_back({STDIN_FILENO, POLLIN, 0});
  for (bool running = true; running;) {
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (waits[0].revents != 0) running = false;
    if (waits.size() > 1 && waits[1].revents != 0) {
      char discard[256];
      if (::read(STDIN_FILENO, discard, sizeof discard) <= 0) running = false;
    }
  }
  // A hung monitor would hold its connection's thread for good.
  for (const auto& member : fleet.members()) member.monitor->releaseHungCalls();
  server.stop();
  ::close(signalFd);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = parseOptions(argc, argv);
    return options.running ? changeRunningFaults(options) : serve(options);
  } catch (const UsageError& error) {
    std::cerr << "dravolin-fake-i2c: " << error.message << "\n\n" << kUsage;
    return kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "dravolin-fake-i2c: " << error.what() << '\n';
    return kExitFailed;
  }
}
