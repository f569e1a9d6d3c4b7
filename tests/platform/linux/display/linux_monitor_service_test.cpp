#include "platform/linux/display/linux_monitor_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "display_test_support.h"
#include "sim_test_support.h"

namespace dravolin {
namespace {

using testing_display::buildEdid;
using testing_display::EdidFields;
using testing_display::edidNamed;
using testing_display::FakeI2cBusOpener;
using testing_display::FakeTree;
using testing_sim::settle;
using Connector = testing_display::FakeTree::Connector;

// Answers the MCCS version on the buses told, finding a monitor's bus in the table the way the
// real transport does, so a probe before the table is filled finds nothing.
class FakeVcpTransport final : public VcpTransport {
 public:
  explicit FakeVcpTransport(std::shared_ptr<DdcBusTable> table) : table_(std::move(table)) {}

  void answerOn(int bus) {
    const std::lock_guard lock(mutex_);
    answering_.insert(bus);
  }
  [[nodiscard]] std::set<std::string> readMonitors() const {
    const std::lock_guard lock(mutex_);
    return read_;
  }

  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override {
    const std::lock_guard lock(mutex_);
    read_.insert(monitor.id);
    const auto bus = table_->busOf(monitor.id);
    if (code == kVcpVersionCode && bus && answering_.contains(*bus)) return {0x0202, 0, true, std::nullopt};
    return {0, 0, false, "no answer"};
  }
  VcpWriteResult writeVcpSync(const Monitor&, std::uint8_t, std::uint32_t) override { return {false, "unused"}; }

 private:
  std::shared_ptr<DdcBusTable> table_;
  mutable std::mutex mutex_;
  std::set<int> answering_;
  std::set<std::string> read_;
};

// Retry pauses pass at once.
DdcCiProbePacing instantPacing() {
  auto offset = std::make_shared<std::atomic<std::int64_t>>(0);
  const auto origin = std::chrono::steady_clock::now();
  return DdcCiProbePacing{
      .now = [offset, origin] { return origin + std::chrono::milliseconds(offset->load()); },
      .sleep = [offset](std::chrono::milliseconds pause) { *offset += pause.count(); },
  };
}

class LinuxMonitorServiceTest : public ::testing::Test {
 protected:
  LinuxMonitorServiceTest() {
    tree_.loadI2cDev();
    start();
  }

  void start() {
    service_ = std::make_unique<LinuxMonitorService>(
        loop_, DdcAccessPaths{tree_.sys(), tree_.dev()}, opener_, std::make_shared<I2cBusLocks>(), table_, transport_,
        [this] { return screens_; }, instantPacing());
  }

  std::vector<Monitor> enumerate() {
    const auto future = service_->enumerateMonitors();
    EXPECT_TRUE(settle(loop_, future));
    if (!future.isReady() || !future.result()->ok()) return {};
    return future.result()->value();
  }

  // A connector on its own bus, which answers DDC/CI.
  void addMonitor(const std::string& sysfsName, const std::vector<std::uint8_t>& edid, int bus) {
    tree_.addConnector(sysfsName, Connector{}.withEdid(edid).withDdcLink(bus));
    tree_.addNode(bus);
    transport_->answerOn(bus);
  }

  static DesktopScreen screen(std::string name, PointF position, SizeF size, std::string model = "",
                              std::string serialNumber = "") {
    DesktopScreen made;
    made.name = std::move(name);
    made.model = std::move(model);
    made.serialNumber = std::move(serialNumber);
    made.position = position;
    made.size = size;
    made.refreshRate = 60;
    return made;
  }

  FakeTree tree_;
  ManualEventLoop loop_;
  std::shared_ptr<FakeI2cBusOpener> opener_ = std::make_shared<FakeI2cBusOpener>();
  std::shared_ptr<DdcBusTable> table_ = std::make_shared<DdcBusTable>();
  std::shared_ptr<FakeVcpTransport> transport_ = std::make_shared<FakeVcpTransport>(table_);
  std::vector<DesktopScreen> screens_;
  std::unique_ptr<LinuxMonitorService> service_;
};

struct Placed {
  std::string id;
  std::string name;
  PointF position;
  SizeF size;
  bool primary = false;
  TopologyMode topology = TopologyMode::extend;
  int physicalIndex = 0;
};

void expectPlaced(const std::vector<Monitor>& monitors, const std::vector<Placed>& expected) {
  ASSERT_EQ(monitors.size(), expected.size());
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(monitors[i].id, expected[i].id);
    EXPECT_EQ(monitors[i].name, expected[i].name);
    EXPECT_EQ(monitors[i].position, expected[i].position);
    EXPECT_EQ(monitors[i].size, expected[i].size);
    EXPECT_EQ(monitors[i].isPrimary, expected[i].primary);
    EXPECT_EQ(monitors[i].topologyMode, expected[i].topology);
    EXPECT_EQ(monitors[i].physicalIndex, expected[i].physicalIndex);
    EXPECT_FALSE(monitors[i].hdrEnabled);
  }
}

TEST_F(LinuxMonitorServiceTest, ScreensGoWithTheConnectorTheirEdidDescribesElseTheOneOfTheirName) {
  addMonitor("card0-DP-1", buildEdid(EdidFields{}.withName("U2720Q").withSerialText("ABC123")), 3);
  addMonitor("card0-DP-2", edidNamed("C24F390", "SAM"), 4);
  addMonitor("card0-HDMI-A-1", edidNamed("27GN950", "GSM"), 5);
  screens_ = {
      // The X server's amdgpu driver names outputs its own way: the EDID decides.
      screen("DisplayPort-7", {1920, 0}, {3840, 2160}, "U2720Q", "ABC123"),
      // No EDID details; the modesetting driver's name for the kernel's HDMI-A-1.
      screen("HDMI-1", {0, 0}, {1920, 1080}),
      // Details that describe no connector: the name decides.
      screen("DP-2", {-1920, 0}, {1920, 1080}, "Something else"),
  };
  screens_[0].manufacturer = "Dell Inc.";
  screens_[0].refreshRate = 59.95;
  screens_[1].refreshRate = 144;
  screens_[1].primary = true;
  const auto monitors = enumerate();
  expectPlaced(monitors, {
                             {"card0-DP-1", "U2720Q", {1920, 0}, {3840, 2160}},
                             {"card0-DP-2", "C24F390", {-1920, 0}, {1920, 1080}},
                             {"card0-HDMI-A-1", "27GN950", {0, 0}, {1920, 1080}, true},
                         });
  EXPECT_EQ(monitors[0].refreshRate, 59.95);
  EXPECT_EQ(monitors[2].refreshRate, 144);
  EXPECT_EQ(monitors[0].manufacturer, "Dell");
  EXPECT_EQ(monitors[0].manufacturerId, "DEL");
  EXPECT_EQ(monitors[2].manufacturer, "LG");
}

TEST_F(LinuxMonitorServiceTest, SerialNumbersTellMonitorsOfOneModelApart) {
  addMonitor("card0-DP-1", buildEdid(EdidFields{}.withName("U2720Q").withSerialText("AAA")), 3);
  addMonitor("card0-DP-2", buildEdid(EdidFields{}.withName("U2720Q").withSerialText("BBB")), 4);
  // No name descriptor: servers show the product code as the model and the serial as a number.
  addMonitor("card0-DP-3", buildEdid(EdidFields{}.withProductCode(0x4ABC).withSerialNumber(12345)), 5);
  screens_ = {
      screen("A", {0, 0}, {100, 100}, "U2720Q", "BBB"),
      screen("B", {100, 0}, {100, 100}, "U2720Q", "AAA"),
      screen("C", {200, 0}, {100, 100}, "4abc", "12345"),
  };
  expectPlaced(enumerate(), {
                                {"card0-DP-1", "U2720Q", {100, 0}, {100, 100}},
                                {"card0-DP-2", "U2720Q", {0, 0}, {100, 100}},
                                {"card0-DP-3", "4abc", {200, 0}, {100, 100}},
                            });
}

TEST_F(LinuxMonitorServiceTest, IdenticalMonitorsTakeTheScreenOfTheirName) {
  const auto edid = edidNamed("VX27HN");
  addMonitor("card0-DP-1", edid, 3);
  addMonitor("card0-DP-2", edid, 4);
  screens_ = {screen("DP-2", {2560, 0}, {2560, 1440}, "VX27HN"), screen("DP-1", {0, 0}, {2560, 1440}, "VX27HN")};
  expectPlaced(enumerate(), {
                                {"card0-DP-1", "VX27HN", {0, 0}, {2560, 1440}},
                                {"card0-DP-2", "VX27HN", {2560, 0}, {2560, 1440}},
                            });
}

TEST_F(LinuxMonitorServiceTest, MirroredOutputsFormADuplicateGroupAndOnlyTheFirstIsPrimary) {
  addMonitor("card0-DP-1", edidNamed("Left"), 3);
  addMonitor("card0-DP-2", edidNamed("Mirror A"), 4);
  addMonitor("card0-HDMI-A-1", edidNamed("Mirror B"), 5);
  screens_ = {screen("DP-1", {1920, 0}, {1920, 1080}), screen("DP-2", {0, 0}, {1920, 1080}),
              screen("HDMI-A-1", {0, 0}, {1920, 1080})};
  screens_[1].primary = true;
  screens_[2].primary = true;
  const auto monitors = enumerate();
  expectPlaced(monitors,
               {
                   {"card0-DP-1", "Left", {1920, 0}, {1920, 1080}},
                   {"card0-DP-2", "Mirror A", {0, 0}, {1920, 1080}, true, TopologyMode::duplicate, 0},
                   {"card0-HDMI-A-1", "Mirror B", {0, 0}, {1920, 1080}, false, TopologyMode::duplicate, 1},
               });
  for (const auto& monitor : monitors) EXPECT_TRUE(monitor.ddcCiSupported) << monitor.id;
}

TEST_F(LinuxMonitorServiceTest, WithoutScreensEveryConnectedConnectorIsListedUnplaced) {
  addMonitor("card0-DP-1", edidNamed("C24F390", "SAM"), 3);
  addMonitor("card0-DP-2", buildEdid(EdidFields{}.withManufacturerId("ACR")), 4);
  // A KVM that passes no EDID: a generic monitor, named after its connector, still on its bus.
  addMonitor("card0-DP-3", {}, 5);
  const auto monitors = enumerate();
  // Unplaced monitors share the empty rectangle but are no mirror of each other.
  expectPlaced(monitors, {{"card0-DP-1", "C24F390", {}, {}}, {"card0-DP-2", "DP-2", {}, {}}, {"card0-DP-3", "DP-3", {}, {}}});
  EXPECT_EQ(monitors[1].manufacturer, "Acer");
  EXPECT_EQ(monitors[2].manufacturerId, "");
  for (const auto& monitor : monitors) EXPECT_TRUE(monitor.ddcCiSupported) << monitor.id;
}

TEST_F(LinuxMonitorServiceTest, BuiltInPanelsAreListedWithoutDdcCiAndNeverProbedOrSearchedFor) {
  addMonitor("card0-eDP-1", edidNamed("Panel"), 3);
  addMonitor("card0-LVDS-1", {}, 4);
  tree_.addConnector("card0-DSI-1", Connector{}.withEdid(edidNamed("Tablet panel")));  // no bus: would be searched for
  tree_.addAdapter(6, "i915 gmbus dpb");
  opener_->serve(6, edidNamed("Tablet panel"));
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 3U);
  for (const auto& monitor : monitors) {
    EXPECT_FALSE(monitor.ddcCiSupported) << monitor.id;
    EXPECT_EQ(monitor.ddcCiProblem, builtInPanelText(monitor.id.substr(6))) << monitor.id;
  }
  EXPECT_TRUE(transport_->readMonitors().empty());
  EXPECT_TRUE(opener_->opened().empty());
}

TEST_F(LinuxMonitorServiceTest, ConnectorsWithoutScreenAndScreensWithoutConnectorAreListed) {
  addMonitor("card0-DP-1", edidNamed("Shown"), 3);
  addMonitor("card0-DP-2", edidNamed("Dark"), 4);
  tree_.addConnector("card0-eDP-1", Connector{}.withDdcLink(6));  // no EDID, but the desktop shows it
  screens_ = {screen("DP-1", {0, 0}, {1920, 1080}), screen("eDP-1", {1920, 0}, {1280, 800}),
              screen("Virtual-1", {3200, 0}, {1024, 768}, "Virtual screen")};
  const auto monitors = enumerate();
  expectPlaced(monitors, {
                             {"card0-DP-1", "Shown", {0, 0}, {1920, 1080}},
                             {"card0-DP-2", "Dark", {}, {}},
                             {"card0-eDP-1", "eDP-1", {1920, 0}, {1280, 800}},
                             {"screen:Virtual-1", "Virtual screen", {3200, 0}, {1024, 768}},
                         });
  EXPECT_TRUE(monitors[1].ddcCiSupported);
  EXPECT_EQ(monitors[2].ddcCiProblem, builtInPanelText("eDP-1"));
  EXPECT_FALSE(monitors[3].ddcCiSupported);
  EXPECT_EQ(monitors[3].ddcCiProblem, noDdcBusText("Virtual-1"));
}

TEST_F(LinuxMonitorServiceTest, OnlyMonitorsWithAUsableBusAreProbedOthersSayWhy) {
  addMonitor("card0-DP-1", edidNamed("Answers"), 3);
  tree_.addConnector("card0-DP-2", Connector{}.withEdid(edidNamed("Silent")).withDdcLink(4));
  tree_.addNode(4);
  tree_.addConnector("card0-DP-3", Connector{}.withEdid(edidNamed("No node")).withDdcLink(6));
  tree_.addConnector("card0-HDMI-A-1", Connector{}.withEdid(edidNamed("No bus")));
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 4U);
  const std::vector<std::pair<bool, std::string>> expected{
      {true, ""}, {false, noDdcCiAnswerText(4)}, {false, i2cNodeMissingText(6)}, {false, noDdcBusText("HDMI-A-1")}};
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    EXPECT_EQ(monitors[i].ddcCiSupported, expected[i].first) << monitors[i].id;
    EXPECT_EQ(monitors[i].ddcCiProblem, expected[i].second) << monitors[i].id;
  }
  EXPECT_EQ(transport_->readMonitors(), (std::set<std::string>{"card0-DP-1", "card0-DP-2"}));
  EXPECT_EQ(table_->busOf("card0-DP-1"), 3);
  EXPECT_EQ(table_->busOf("card0-DP-3"), 6);
  EXPECT_EQ(table_->busOf("card0-HDMI-A-1"), std::nullopt);

  // The next enumeration replaces the table: an unplugged monitor's bus is gone.
  FakeTree::write(tree_.sys() / "class" / "drm" / "card0-DP-1" / "status", "disconnected\n");
  ASSERT_EQ(enumerate().size(), 3U);
  EXPECT_EQ(table_->busOf("card0-DP-1"), std::nullopt);
  EXPECT_EQ(table_->busOf("card0-DP-2"), 4);
}

TEST_F(LinuxMonitorServiceTest, NoPermissionOnTheBusIsTheProblemAndNothingIsProbed) {
  if (!testing_display::accessHonoursModes(tree_)) GTEST_SKIP() << "running as root: access() ignores file modes";
  tree_.addConnector("card0-DP-1", Connector{}.withEdid(edidNamed("Locked")).withDdcLink(7));
  tree_.addNode(7, std::filesystem::perms::none);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 1U);
  EXPECT_FALSE(monitors[0].ddcCiSupported);
  EXPECT_EQ(monitors[0].ddcCiProblem, i2cPermissionText(7));
  EXPECT_TRUE(transport_->readMonitors().empty());
}

TEST_F(LinuxMonitorServiceTest, ConnectorsWithoutALinkFindTheirBusByEdidAmongTheFreeDisplayBuses) {
  const auto twin = edidNamed("Twin");
  addMonitor("card0-DP-2", twin, 5);
  tree_.addConnector("card0-DP-1", Connector{}.withEdid(twin));
  tree_.addAdapter(0, "SMBus I801 adapter at efa0", "0000:00:1f.4", "0x0c0500");
  tree_.addAdapter(4, "NVIDIA i2c adapter 1 at 1:00.0");
  tree_.addAdapter(5, "NVIDIA i2c adapter 2 at 1:00.0");
  tree_.addAdapter(6, "NVIDIA i2c adapter 3 at 1:00.0");
  opener_->serve(0, twin);
  opener_->serve(4, edidNamed("Other"));
  opener_->serve(5, twin);
  opener_->serve(6, twin);
  tree_.addNode(6);
  transport_->answerOn(6);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 2U);
  EXPECT_EQ(table_->busOf("card0-DP-1"), 6);
  EXPECT_EQ(table_->busOf("card0-DP-2"), 5);
  EXPECT_TRUE(monitors[0].ddcCiSupported);
  EXPECT_EQ(monitors[0].ddcCiProblem, "");
  // Neither the SMBus nor the bus another connector holds is touched.
  EXPECT_EQ(opener_->opened(), (std::vector<int>{4, 6}));
}

TEST_F(LinuxMonitorServiceTest, AScanKeptFromABusByPermissionNamesThePermission) {
  tree_.addConnector("card0-DP-1", Connector{}.withEdid(edidNamed("Hidden")));
  tree_.addAdapter(4, "NVIDIA i2c adapter 1 at 1:00.0");
  tree_.addNode(4);
  opener_->failOpen(4, EACCES);
  const auto monitors = enumerate();
  ASSERT_EQ(monitors.size(), 1U);
  EXPECT_FALSE(monitors[0].ddcCiSupported);
  EXPECT_EQ(monitors[0].ddcCiProblem, i2cPermissionText(4));
  EXPECT_TRUE(transport_->readMonitors().empty());
}

TEST(LinuxMonitorServiceWithoutI2cDevTest, EveryMonitorSaysToLoadTheModuleAndNoBusIsOpened) {
  FakeTree tree;  // no i2c-dev class, no nodes
  tree.addConnector("card0-DP-1", Connector{}.withEdid(edidNamed("Linked")).withDdcLink(3));
  tree.addConnector("card0-DP-2", Connector{}.withEdid(edidNamed("Unlinked")));
  tree.addAdapter(4, "NVIDIA i2c adapter 1 at 1:00.0");
  ManualEventLoop loop;
  auto opener = std::make_shared<FakeI2cBusOpener>();
  opener->serve(4, edidNamed("Unlinked"));
  auto table = std::make_shared<DdcBusTable>();
  auto transport = std::make_shared<FakeVcpTransport>(table);
  LinuxMonitorService service(loop, {tree.sys(), tree.dev()}, opener, std::make_shared<I2cBusLocks>(), table, transport,
                              nullptr, instantPacing());
  const auto future = service.enumerateMonitors();
  ASSERT_TRUE(settle(loop, future));
  const auto& monitors = future.result()->value();
  ASSERT_EQ(monitors.size(), 2U);
  for (const auto& monitor : monitors) {
    EXPECT_FALSE(monitor.ddcCiSupported);
    EXPECT_EQ(monitor.ddcCiProblem, i2cDevMissingText()) << monitor.id;
  }
  EXPECT_TRUE(opener->opened().empty());
  EXPECT_TRUE(transport->readMonitors().empty());
}

class HeldScanTest : public LinuxMonitorServiceTest {
 protected:
  HeldScanTest() {
    tree_.addConnector("card0-DP-1", Connector{}.withEdid(edidNamed("Unlinked")));
    tree_.addAdapter(4, "NVIDIA i2c adapter 1 at 1:00.0");
    tree_.addAdapter(9, "SMBus I801 adapter at efa0", "0000:00:1f.4", "0x0c0500");
    tree_.addNode(4);
    opener_->serve(4, edidNamed("Unlinked"));
    opener_->holdOpen();
  }
  ~HeldScanTest() override { opener_->release(); }

  // Starts an enumeration and lets it reach the scan, which the opener holds.
  Future<std::vector<Monitor>> enumerateUntilTheScanIsHeld() {
    auto future = service_->enumerateMonitors();  // sysfs is read on a worker first
    EXPECT_TRUE(loop_.waitForPost(std::chrono::seconds(2)));
    loop_.runPending();
    EXPECT_TRUE(opener_->waitUntilHolding());
    return future;
  }
};

TEST_F(HeldScanTest, AScanPastItsTimeLimitLeavesTheBusUnfoundWithoutHoldingTheLoop) {
  const auto future = enumerateUntilTheScanIsHeld();
  const auto limit = ddcBusScanTimeLimit(1);  // the SMBus is no candidate
  loop_.advance(limit - std::chrono::milliseconds(1));
  EXPECT_FALSE(future.isReady());
  loop_.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(settle(loop_, future));
  const auto& monitors = future.result()->value();
  ASSERT_EQ(monitors.size(), 1U);
  EXPECT_EQ(monitors[0].ddcCiProblem, noDdcBusText("DP-1"));
  EXPECT_EQ(table_->busOf("card0-DP-1"), std::nullopt);

  // The late answer changes nothing.
  opener_->release();
  ASSERT_TRUE(loop_.waitForPost(std::chrono::seconds(2)));
  loop_.runPending();
  EXPECT_EQ(table_->busOf("card0-DP-1"), std::nullopt);
  EXPECT_TRUE(transport_->readMonitors().empty());
}

TEST_F(HeldScanTest, AScanAnswerArrivingAfterTheServiceIsGoneIsDropped) {
  const auto future = enumerateUntilTheScanIsHeld();
  opener_->release();
  ASSERT_TRUE(loop_.waitForPost(std::chrono::seconds(2)));
  service_.reset();
  loop_.runPending();
  EXPECT_FALSE(future.isReady());
  EXPECT_EQ(table_->busOf("card0-DP-1"), std::nullopt);
}

}  // namespace
}  // namespace dravolin
