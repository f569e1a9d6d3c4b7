// Checks the fake I2C harness itself: run under libdravolin_fake_i2c.so against a
// dravolin-fake-i2c server with the built-in fleet (run_probe.sh starts both). Everything here
// goes through the plain system calls a program makes, the way our Linux back-end, ddcutil and
// i2c-tools reach sysfs and i2c-dev.
//
// The built-in fleet's monitors take turns at three kinds of connector, and bus 0 is an SMBus
// controller, so: bus 1 card0-DP-1 KRE27FWM (AUX bus inside the connector), bus 2
// card0-HDMI-A-1 VX34HNT (ddc link), bus 3 card1-DP-1 VXE27HNB (no link), bus 4 card0-DP-2
// VX27HN, bus 5 card0-HDMI-A-2 the Dell, bus 6 card1-DP-2 the Samsung without DDC/CI, bus 7 the
// empty card0-DP-3.

#include <dirent.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/ddc/ddc_ci_frames.h"
#include "fake_i2c_protocol.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kKre27fwmBus = 1;
constexpr int kVx34hntBus = 2;
constexpr int kVxe27hnbBus = 3;
constexpr int kVx27hnBus = 4;
constexpr int kNoDdcCiBus = 6;
constexpr int kBusCount = 8;
// A code no monitor of the fleet has.
constexpr std::uint8_t kUnsupportedCode = 0x99;

// An open /dev/i2c-N; closed at the end of the scope.
class Bus {
 public:
  explicit Bus(int number) : fd_(::open(("/dev/i2c-" + std::to_string(number)).c_str(), O_RDWR | O_CLOEXEC)) {}
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;
  ~Bus() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int fd() const { return fd_; }

  // i2c-dev's plain calls: select the address, then write or read; the errno on failure.
  int write(std::uint8_t address, const Bytes& bytes) const {
    if (::ioctl(fd_, I2C_SLAVE, static_cast<unsigned long>(address)) < 0) return errno;
    const auto written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) return errno;
    return static_cast<std::size_t>(written) == bytes.size() ? 0 : EIO;
  }
  int read(std::uint8_t address, Bytes& bytes) const {
    if (::ioctl(fd_, I2C_SLAVE, static_cast<unsigned long>(address)) < 0) return errno;
    const auto received = ::read(fd_, bytes.data(), bytes.size());
    if (received < 0) return errno;
    return static_cast<std::size_t>(received) == bytes.size() ? 0 : EIO;
  }
  // One I2C_RDWR with a single message.
  int transfer(std::uint8_t address, bool reading, Bytes& bytes) const {
    i2c_msg message{address, static_cast<std::uint16_t>(reading ? I2C_M_RD : 0), static_cast<std::uint16_t>(bytes.size()),
                    bytes.data()};
    i2c_rdwr_ioctl_data data{&message, 1};
    return ::ioctl(fd_, I2C_RDWR, &data) == 1 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string readText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

Bytes readBytes(const fs::path& file) {
  const auto text = readText(file);
  return {text.begin(), text.end()};
}

std::optional<Bytes> edidOverBus(int number) {
  const Bus bus(number);
  Bytes block(128);
  if (bus.fd() < 0 || bus.write(kEdidSlaveAddress, {0}) != 0 || bus.read(kEdidSlaveAddress, block) != 0) return std::nullopt;
  return block;
}

// Get VCP Feature with a monitor's timing, over read and write or over I2C_RDWR.
DecodedVcpReply getVcp(const Bus& bus, std::uint8_t code, bool overRdwr = false) {
  const auto request = encodeGetVcpRequest(code);
  Bytes frame(request.begin(), request.end());
  Bytes reply(kGetVcpReplySize);
  const int sent = overRdwr ? bus.transfer(kDdcCiSlaveAddress, false, frame) : bus.write(kDdcCiSlaveAddress, frame);
  if (sent != 0) return DdcCiReplyError::nullMessage;
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const int received = overRdwr ? bus.transfer(kDdcCiSlaveAddress, true, reply) : bus.read(kDdcCiSlaveAddress, reply);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (received != 0) return DdcCiReplyError::nullMessage;
  return decodeGetVcpReply(reply, code);
}

int setVcp(const Bus& bus, std::uint8_t code, std::uint16_t value) {
  const auto request = encodeSetVcpRequest(code, value);
  const int result = bus.write(kDdcCiSlaveAddress, Bytes(request.begin(), request.end()));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return result;
}

std::optional<std::uint16_t> currentValue(const DecodedVcpReply& reply) {
  if (const auto* feature = std::get_if<VcpFeatureReply>(&reply)) return feature->current;
  return std::nullopt;
}

TEST(FakeI2cProbe, SysfsAndDevShowTheFakeMachine) {
  std::set<std::string> drm;
  for (const auto& entry : fs::directory_iterator("/sys/class/drm")) drm.insert(entry.path().filename().string());
  EXPECT_EQ(drm, (std::set<std::string>{"card0", "card0-DP-1", "card0-DP-2", "card0-DP-3", "card0-HDMI-A-1",
                                         "card0-HDMI-A-2", "card1", "card1-DP-1", "card1-DP-2", "version"}));
  EXPECT_EQ(readText("/sys/class/drm/card0-DP-1/status"), "connected\n");
  EXPECT_EQ(readText("/sys/class/drm/card0-DP-3/status"), "disconnected\n");

  // Each way a driver shows the DDC bus, with the links sysfs has.
  EXPECT_EQ(fs::read_symlink("/sys/class/drm/card0-HDMI-A-1/ddc").filename(), "i2c-2");
  EXPECT_TRUE(fs::is_directory("/sys/class/drm/card0-DP-1/i2c-1"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("/sys/class/drm/card1-DP-1/ddc")));
  char resolved[PATH_MAX];
  ASSERT_NE(::realpath("/sys/bus/i2c/devices/i2c-1", resolved), nullptr);
  EXPECT_STREQ(resolved, "/sys/devices/pci0000:00/0000:00:02.0/drm/card0/card0-DP-1/i2c-1");
  FILE* name = std::fopen("/sys/bus/i2c/devices/i2c-0/name", "r");
  ASSERT_NE(name, nullptr);
  char line[64] = {};
  EXPECT_NE(std::fgets(line, sizeof line, name), nullptr);
  std::fclose(name);
  EXPECT_STREQ(line, "SMBus I801 adapter at efa0\n");
  EXPECT_TRUE(fs::is_directory("/sys/class/i2c-dev/i2c-3"));
  EXPECT_TRUE(fs::is_directory("/sys/module/i2c_dev"));

  // The nodes are character devices of i2c-dev, listed in /dev with the real entries.
  struct stat status {};
  ASSERT_EQ(::stat("/dev/i2c-5", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(major(status.st_rdev), 89U);
  EXPECT_EQ(minor(status.st_rdev), 5U);
  EXPECT_EQ(::access("/dev/i2c-5", R_OK | W_OK), 0);
  const int missing = ::stat("/dev/i2c-99", &status);
  const int missingError = errno;
  EXPECT_EQ(missing, -1);
  EXPECT_EQ(missingError, ENOENT);
  std::set<std::string> dev;
  DIR* listing = ::opendir("/dev");
  ASSERT_NE(listing, nullptr);
  while (const dirent* entry = ::readdir(listing)) dev.insert(entry->d_name);
  ::closedir(listing);
  for (int bus = 0; bus < kBusCount; ++bus) EXPECT_TRUE(dev.contains("i2c-" + std::to_string(bus))) << bus;
  EXPECT_TRUE(dev.contains("null"));

  // Opening a node fails as the kernel's would when there is none.
  const int opened = ::open("/dev/i2c-99", O_RDWR);
  const int openError = errno;
  EXPECT_EQ(opened, -1);
  EXPECT_EQ(openError, ENOENT);
}

TEST(FakeI2cProbe, EveryConnectedMonitorsEdidIsOnItsBus) {
  std::set<int> linkedBuses;
  std::vector<Bytes> unlinkedEdids;
  for (const auto& entry : fs::directory_iterator("/sys/class/drm")) {
    const auto folder = entry.path();
    if (readText(folder / "status") != "connected\n") continue;
    const auto edid = readBytes(folder / "edid");
    ASSERT_GE(edid.size(), 128U) << folder;
    std::optional<int> bus;
    std::error_code error;
    const auto link = fs::read_symlink(folder / "ddc", error);
    if (!error) bus = std::stoi(link.filename().string().substr(4));
    for (const auto& child : fs::directory_iterator(folder)) {
      if (child.path().filename().string().starts_with("i2c-")) bus = std::stoi(child.path().filename().string().substr(4));
    }
    if (!bus) {
      unlinkedEdids.push_back(edid);
      continue;
    }
    linkedBuses.insert(*bus);
    EXPECT_EQ(edidOverBus(*bus), Bytes(edid.begin(), edid.begin() + 128)) << folder;
  }
  EXPECT_EQ(linkedBuses, (std::set<int>{1, 2, 4, 5}));
  // The monitors of the driver that links no bus are found the way a program has to: by reading
  // every other display bus's EDID. The SMBus controller refuses plain I2C, the empty connector's
  // bus answers nothing.
  ASSERT_EQ(unlinkedEdids.size(), 2U);
  for (const auto& wanted : unlinkedEdids) {
    std::vector<int> matches;
    for (int bus = 0; bus < kBusCount; ++bus) {
      if (linkedBuses.contains(bus)) continue;
      if (edidOverBus(bus) == Bytes(wanted.begin(), wanted.begin() + 128)) matches.push_back(bus);
    }
    EXPECT_EQ(matches.size(), 1U);
  }
  EXPECT_EQ(edidOverBus(0), std::nullopt);
  EXPECT_EQ(edidOverBus(7), std::nullopt);
}

TEST(FakeI2cProbe, DdcCiWritesStayForTheNextOpenAndBothTransferStylesWork) {
  {
    const Bus bus(kKre27fwmBus);
    ASSERT_GE(bus.fd(), 0);
    unsigned long functions = 0;
    ASSERT_EQ(::ioctl(bus.fd(), I2C_FUNCS, &functions), 0);
    EXPECT_NE(functions & I2C_FUNC_I2C, 0U);
    ASSERT_EQ(setVcp(bus, 0x10, 40), 0);
  }
  {
    const Bus bus(kKre27fwmBus);
    // A call that succeeds leaves errno as it was, as the kernel's do.
    errno = EXDEV;
    const auto value = currentValue(getVcp(bus, 0x10));
    const int errorAfter = errno;
    EXPECT_EQ(value, 40);
    EXPECT_EQ(errorAfter, EXDEV);
    EXPECT_EQ(setVcp(bus, 0x10, 55), 0);
    EXPECT_EQ(currentValue(getVcp(bus, 0x10, /*overRdwr=*/true)), 55);
    const auto unsupported = getVcp(bus, kUnsupportedCode);
    ASSERT_TRUE(std::holds_alternative<DdcCiReplyError>(unsupported));
    EXPECT_EQ(std::get<DdcCiReplyError>(unsupported), DdcCiReplyError::unsupportedCode);
  }
}

TEST(FakeI2cProbe, MonitorWithoutDdcCiNacksButKeepsItsEdid) {
  const Bus bus(kNoDdcCiBus);
  const auto request = encodeGetVcpRequest(0x10);
  EXPECT_EQ(bus.write(kDdcCiSlaveAddress, Bytes(request.begin(), request.end())), ENXIO);
  EXPECT_NE(edidOverBus(kNoDdcCiBus), std::nullopt);
}

TEST(FakeI2cProbe, SmbusControllerTakesSmbusCallsOnly) {
  const Bus bus(0);
  unsigned long functions = 0;
  ASSERT_EQ(::ioctl(bus.fd(), I2C_FUNCS, &functions), 0);
  EXPECT_EQ(functions & I2C_FUNC_I2C, 0U);
  EXPECT_EQ(bus.write(0x50, {0}), EOPNOTSUPP);
  // The memory module's EEPROM answers an SMBus byte read, as i2cget would make it.
  i2c_smbus_data data{};
  i2c_smbus_ioctl_data call{I2C_SMBUS_READ, 0, I2C_SMBUS_BYTE_DATA, &data};
  ASSERT_EQ(::ioctl(bus.fd(), I2C_SLAVE, 0x50UL), 0);
  ASSERT_EQ(::ioctl(bus.fd(), I2C_SMBUS, &call), 0);
  EXPECT_EQ(data.byte, 0x23);
  ASSERT_EQ(::ioctl(bus.fd(), I2C_SLAVE, 0x51UL), 0);
  const int nobody = ::ioctl(bus.fd(), I2C_SMBUS, &call);
  const int nobodyError = errno;
  EXPECT_EQ(nobody, -1);
  EXPECT_EQ(nobodyError, ENXIO);
}

// What `dravolin-fake-i2c --running --fault` sends.
int setFaults(int bus, const std::string& faults) {
  const char* folder = std::getenv(fake_i2c::kFolderVariable);
  if (folder == nullptr) return EINVAL;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", folder, fake_i2c::kSocketName);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  const fake_i2c::RequestHeader request{fake_i2c::Op::setFaults, static_cast<std::uint32_t>(bus),
                                        static_cast<std::uint32_t>(faults.size())};
  fake_i2c::ReplyHeader reply;
  static_cast<void>(::send(fd, &request, sizeof request, 0));
  static_cast<void>(::send(fd, faults.data(), faults.size(), 0));
  const bool answered = ::recv(fd, &reply, sizeof reply, MSG_WAITALL) == sizeof reply;
  ::close(fd);
  return answered ? reply.error : EIO;
}

TEST(FakeI2cProbe, FaultsSetWhileRunningReachTheNextTransfers) {
  const Bus bus(kVx27hnBus);
  ASSERT_EQ(setFaults(kVx27hnBus, "nack,for=1"), 0);
  const auto request = encodeGetVcpRequest(0x10);
  EXPECT_EQ(bus.write(kDdcCiSlaveAddress, Bytes(request.begin(), request.end())), EREMOTEIO);
  EXPECT_NE(currentValue(getVcp(bus, 0x10)), std::nullopt);
  EXPECT_EQ(setFaults(kVx27hnBus, "sideways"), EINVAL);
}

TEST(FakeI2cProbe, WorkerThreadsEachTalkToTheirOwnMonitor) {
  // One thread per monitor, each on descriptors of its own, the way our probe and transports
  // run: no reply may reach the wrong descriptor.
  const std::array<int, 3> buses{kVx34hntBus, kVxe27hnbBus, kVx27hnBus};
  std::array<int, 3> good{};
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < buses.size(); ++i) {
    workers.emplace_back([&, i] {
      const Bus bus(buses[i]);
      const auto value = static_cast<std::uint16_t>(20 + i);
      for (int round = 0; round < 3; ++round) {
        if (setVcp(bus, 0x10, value) == 0 && currentValue(getVcp(bus, 0x10)) == value) ++good[i];
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(good, (std::array<int, 3>{3, 3, 3}));
}

}  // namespace
}  // namespace dravolin
