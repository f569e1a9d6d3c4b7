// The Linux back-end on the fake machine: the sysfs tree the fake I2C harness lays out for the
// built-in fleet, its buses served in memory by the DDC/CI device emulator, which logs every
// transfer per bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ddc_emulator/emulated_i2c_bus.h"
#include "fake_sysfs_tree.h"
#include "platform/linux/display/linux_monitor_service.h"
#include "platform/linux/linux_vcp_transport.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using testing_sim::settle;

class FakeMachineTest : public ::testing::Test {
 protected:
  FakeMachineTest() {
    fake_i2c::writeFakeTree(root_, layout_, fleet_);
    for (const auto& bus : layout_.buses) {
      opener_->attach(bus.number, bus.member ? std::make_shared<DdcCiDeviceEmulator>(fleet_.members()[*bus.member])
                                             : nullptr);
    }
  }
  ~FakeMachineTest() override {
    std::error_code error;
    fs::remove_all(root_, error);
  }

  static fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "dravolin-fake-machine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
  }

  std::vector<Monitor> enumerate() {
    LinuxMonitorService service(loop_, DdcAccessPaths{root_ / "sys", root_ / "dev"}, opener_, locks_, table_, transport_,
                                nullptr);
    const auto future = service.enumerateMonitors();
    EXPECT_TRUE(settle(loop_, future));
    if (!future.isReady() || !future.result()->ok()) return {};
    return future.result()->value();
  }

  const fake_i2c::FakeBus& busNamed(const std::string& name) const {
    for (const auto& bus : layout_.buses) {
      if (bus.adapterName == name) return bus;
    }
    throw std::out_of_range("no bus " + name);
  }
  const fake_i2c::FakeConnector& connector(const std::string& sysfsName) const {
    for (const auto& connector : layout_.connectors) {
      if (connector.sysfsName == sysfsName) return connector;
    }
    throw std::out_of_range("no connector " + sysfsName);
  }
  // Gives a connector, and the monitor on its bus, another EDID.
  void showEdid(const std::string& sysfsName, const std::vector<std::uint8_t>& edid) {
    const auto& plugged = connector(sysfsName);
    std::ofstream(root_ / plugged.folder / "edid", std::ios::binary)
        .write(reinterpret_cast<const char*>(edid.data()), static_cast<std::streamsize>(edid.size()));
    opener_->attach(plugged.bus, std::make_shared<DdcCiDeviceEmulator>(fleet_.members()[*plugged.member].monitor, edid));
  }
  static const Monitor& monitorWithId(const std::vector<Monitor>& monitors, const std::string& id) {
    for (const auto& monitor : monitors) {
      if (monitor.id == id) return monitor;
    }
    throw std::out_of_range("no monitor " + id);
  }

  SimulatedFleet fleet_{testing_sim::quietDefaultFleet()};
  fake_i2c::FakeLayout layout_ = fake_i2c::planFakeLayout(fleet_);
  fs::path root_ = temporaryFolder();
  ManualEventLoop loop_;
  std::shared_ptr<EmulatedI2cBusOpener> opener_ = std::make_shared<EmulatedI2cBusOpener>();
  std::shared_ptr<I2cBusLocks> locks_ = std::make_shared<I2cBusLocks>();
  std::shared_ptr<DdcBusTable> table_ = std::make_shared<DdcBusTable>();
  std::shared_ptr<LinuxVcpTransport> transport_ = std::make_shared<LinuxVcpTransport>(table_, opener_, locks_, root_ / "sys");
};

TEST_F(FakeMachineTest, TheScanFindsTheUnlinkedMonitorsAndSendsNothingToBusesOfNoDisplay) {
  // Behind a dock that passes the EDID to the card but not the bus: its search reads every bus
  // it may read, and finds nothing.
  opener_->attach(connector("card1-DP-2").bus, nullptr);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 6U);
  EXPECT_EQ(table_->busOf("card1-DP-1"), connector("card1-DP-1").bus);
  EXPECT_TRUE(monitorWithId(monitors, "card1-DP-1").ddcCiSupported);
  EXPECT_EQ(monitorWithId(monitors, "card1-DP-2").ddcCiProblem, noDdcBusText("DP-2"));
  EXPECT_FALSE(opener_->transfersOn(busNamed("AUX D/DDI D/PHY D").number).empty()) << "the free display bus was read";
  for (const auto* name : {"SMBus I801 adapter at efa0", "i2c-0-mux (chan_id 1)", "i2c-gpio1",
                           "Synopsys DesignWare I2C adapter"}) {
    EXPECT_TRUE(opener_->transfersOn(busNamed(name).number).empty()) << name;
  }
}

TEST_F(FakeMachineTest, IdenticalMonitorsOnOneCardAreLeftWithoutDdcCiRatherThanSwapped) {
  // Two monitors of one model without serial numbers on the card that links no bus.
  const auto twin = fleet_.members()[2].edid;
  showEdid("card1-DP-1", twin);
  showEdid("card1-DP-2", twin);
  const auto monitors = enumerate();
  for (const auto* id : {"card1-DP-1", "card1-DP-2"}) {
    const auto& monitor = monitorWithId(monitors, id);
    EXPECT_FALSE(monitor.ddcCiSupported) << id;
    EXPECT_EQ(monitor.ddcCiProblem, ambiguousDdcBusText(connector(id).sysfsName.substr(6))) << id;
    EXPECT_EQ(table_->busOf(id), std::nullopt) << id;
    // Their buses were read for the EDID, and nothing was sent to the monitors' DDC/CI.
    for (const auto& transfer : opener_->transfersOn(connector(id).bus)) EXPECT_EQ(transfer.address, 0x50) << id;
  }
  EXPECT_TRUE(monitorWithId(monitors, "card0-DP-1").ddcCiSupported);
}

}  // namespace
}  // namespace dravolin
