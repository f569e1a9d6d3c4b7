#include "platform/linux/linux_vcp_transport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "ddc_emulator/emulated_i2c_bus.h"
#include "display_test_support.h"
#include "platform/linux/display/i2c_adapters.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using testing_sim::FakeSimTime;

// An opener that fails every open with one errno, as /dev/i2c-N without permission does.
class DeniedOpener final : public I2cBusOpener {
 public:
  std::unique_ptr<I2cDevice> open(int, int& errorNumber) override {
    errorNumber = EACCES;
    return nullptr;
  }
};

class LinuxVcpTransportTest : public ::testing::Test {
 protected:
  LinuxVcpTransportTest() {
    opener_->attach(4, std::make_shared<DdcCiDeviceEmulator>(fleet_->members()[0], time_.time()));
    tree_.addAdapter(4, "AUX B/DDI B/PHY B", "0000:00:02.0");
    const auto adapter = readI2cAdapter(tree_.sys(), 4);
    buses_->replace({{"card0-DP-1", DdcBus{4, adapter->name, adapter->device}},
                     {"card0-HDMI-A-1", DdcBus{9, "i915 gmbus dpc", tree_.sys() / "devices" / "i2c-9"}}});
    kre_.id = "card0-DP-1";
  }

  DdcCiTiming timing() {
    return DdcCiTiming{.now = [this] { return time_.now(); }, .sleep = [this](std::chrono::milliseconds pause) {
                         time_.advance(pause);
                       }};
  }

  testing_display::FakeTree tree_;
  FakeSimTime time_;
  std::shared_ptr<SimulatedFleet> fleet_ =
      std::make_shared<SimulatedFleet>(testing_sim::quietDefaultFleet(), time_.time());
  std::shared_ptr<DdcBusTable> buses_ = std::make_shared<DdcBusTable>();
  std::shared_ptr<EmulatedI2cBusOpener> opener_ = std::make_shared<EmulatedI2cBusOpener>();
  LinuxVcpTransport transport_{buses_, opener_, std::make_shared<I2cBusLocks>(), tree_.sys(), timing()};
  Monitor kre_;
};

TEST_F(LinuxVcpTransportTest, TheMonitorsBusCarriesItsReadsAndWrites) {
  ASSERT_TRUE(transport_.writeVcpSync(kre_, 0x10, 42).ok);
  EXPECT_EQ(fleet_->monitor(0).peek(0x10), 42U);
  EXPECT_EQ(transport_.readVcpSync(kre_, 0x10), (VcpReadResult{42, 100, true, std::nullopt}));
}

TEST_F(LinuxVcpTransportTest, EveryWayOfNotReachingTheBusIsATextNamingIt) {
  Monitor unknown;
  unknown.id = "card0-DP-2";
  EXPECT_EQ(transport_.readVcpSync(unknown, 0x10).error, "No DDC/CI bus is known for this monitor");
  unknown.ddcCiProblem = "no DDC/CI bus found for DP-2";
  EXPECT_EQ(transport_.writeVcpSync(unknown, 0x10, 1).error, "no DDC/CI bus found for DP-2");

  Monitor gone;  // in the table, but its adapter has vanished
  gone.id = "card0-HDMI-A-1";
  EXPECT_EQ(transport_.readVcpSync(gone, 0x10).error, "Cannot open /dev/i2c-9: No such file or directory");

  LinuxVcpTransport denied(buses_, std::make_shared<DeniedOpener>(), std::make_shared<I2cBusLocks>(), tree_.sys(),
                           timing());
  EXPECT_EQ(denied.readVcpSync(kre_, 0x10).error, "Cannot open /dev/i2c-4: Permission denied");
}

// After an unplug the kernel gives the freed number to the next adapter that registers; what
// was queued for the old monitor must not reach the new device.
TEST_F(LinuxVcpTransportTest, ABusNumberNowOfAnotherAdapterFailsAsNoLongerConnectedWithoutATransfer) {
  const std::vector<std::pair<std::string, std::string>> successors{
      {"i2c-0-mux (chan_id 1)", "0000:00:1f.4"},  // another adapter elsewhere
      {"AUX B/DDI B/PHY B", "0000:00:03.0"},      // the same name, another place
      {"NVIDIA i2c adapter 4 at 1:00.0", "0000:00:02.0"},  // the same place, another name
  };
  for (const auto& [name, device] : successors) {
    tree_.addAdapter(4, name, device);
    const auto read = transport_.readVcpSync(kre_, 0x10);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "The monitor is no longer connected: /dev/i2c-4 now belongs to another adapter (" + name + ")");
    EXPECT_FALSE(transport_.writeVcpSync(kre_, 0x10, 1).ok) << name;
  }
  std::filesystem::remove(tree_.sys() / "bus" / "i2c" / "devices" / "i2c-4");
  EXPECT_EQ(transport_.readVcpSync(kre_, 0x10).error, "The monitor is no longer connected: /dev/i2c-4 now belongs to no adapter");
  EXPECT_TRUE(opener_->transfersOn(4).empty());
}

// The probe and the gate's workers may reach one bus at the same time; the exchanges must not
// interleave on the wire, or replies end up with the wrong request.
TEST_F(LinuxVcpTransportTest, ConcurrentCallersTakeTheBusInTurn) {
  std::atomic<int> failures{0};
  std::vector<std::thread> callers;
  for (int caller = 0; caller < 4; ++caller) {
    callers.emplace_back([&, caller] {
      for (int i = 0; i < 20; ++i) {
        const auto code = static_cast<std::uint8_t>(caller % 2 == 0 ? 0x10 : 0x12);
        const auto result = transport_.readVcpSync(kre_, code);
        if (!result.ok || result.value != fleet_->monitor(0).peek(code)) ++failures;
      }
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace dravolin
