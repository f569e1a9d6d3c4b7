#include "platform/linux/display/ddc_bus_finder.h"

#include <gtest/gtest.h>

#include <thread>

#include "display_test_support.h"

namespace dravolin {
namespace {

using testing_display::buildEdid;
using testing_display::EdidFields;
using testing_display::edidNamed;
using testing_display::FakeI2cBusOpener;
using testing_display::FakeTree;

const std::string kGpu = "0000:01:00.0";

TEST(I2cAdaptersTest, AnAdapterIsADisplayBusOnlyBelowADisplayDevice) {
  FakeTree tree;
  tree.addAdapter(10, "i915 gmbus dpd", "0000:00:02.0");
  tree.addAdapter(2, "SMBus I801 adapter at efa0", "0000:00:1f.4", "0x0c0500");
  tree.addAdapter(3, "Synopsys DesignWare I2C adapter", "0000:00:15.0", "0x0c8000");
  tree.addAdapter(5, "AMDGPU SMU 0", kGpu);
  tree.addAdapter(6, "AMDGPU DM aux hw bus 1", kGpu);
  FakeTree::write(tree.sys() / "bus" / "i2c" / "devices" / "2-0050" / "name", "ee1004\n");
  // A channel of the SMBus's multiplexer hangs below the SMBus adapter.
  const auto mux = tree.sys() / "devices/pci0000:00/0000:00:1f.4/i2c-2/i2c-9";
  FakeTree::write(mux / "name", "i2c-0-mux (chan_id 1)\n");
  tree.addDevice(mux, "bus/i2c");
  std::filesystem::create_directory_symlink(mux, tree.sys() / "bus/i2c/devices/i2c-9");
  // A DisplayPort AUX channel below a DRM connector of a graphics core that is no PCI device.
  const auto drmCard = tree.sys() / "devices/platform/display-subsystem/drm/card0";
  tree.addDevice(drmCard, "class/drm");
  tree.addDevice(drmCard / "card0-DP-1", "class/drm");
  FakeTree::write(drmCard / "card0-DP-1/i2c-7/name", "DPDDC-A\n");
  std::filesystem::create_directory_symlink(drmCard / "card0-DP-1/i2c-7", tree.sys() / "bus/i2c/devices/i2c-7");

  std::vector<std::pair<int, bool>> displayBuses;
  for (const auto& adapter : listI2cAdapters(tree.sys())) displayBuses.emplace_back(adapter.bus, isDisplayBus(adapter));
  EXPECT_EQ(displayBuses, (std::vector<std::pair<int, bool>>{
                              {2, false}, {3, false}, {5, false}, {6, true}, {7, true}, {9, false}, {10, true}}));
  const auto aux = readI2cAdapter(tree.sys(), 7);
  ASSERT_TRUE(aux);
  EXPECT_EQ(aux->name, "DPDDC-A");
  EXPECT_EQ(aux->displayDevice, std::filesystem::canonical(drmCard));
  EXPECT_EQ(readI2cAdapter(tree.sys(), 6)->displayDevice, std::filesystem::canonical(tree.sys() / "devices/pci0000:00" / kGpu));
  EXPECT_EQ(readI2cAdapter(tree.sys(), 4), std::nullopt);
}

class DdcBusFinderSearchTest : public ::testing::Test {
 protected:
  // Display buses of one card, or of the card given.
  std::vector<I2cAdapter> displayBuses(std::vector<int> buses, const std::string& card = "/sys/devices/gpu") {
    std::vector<I2cAdapter> adapters;
    for (const int bus : buses) adapters.push_back({bus, "NVIDIA i2c adapter " + std::to_string(bus), "", card});
    return adapters;
  }
  DdcBusFinder finder(std::vector<I2cAdapter> adapters) {
    return DdcBusFinder(std::move(adapters), opener_, std::make_shared<I2cBusLocks>());
  }
  static std::vector<std::optional<int>> busesOf(const std::vector<DdcBusMatch>& matches) {
    std::vector<std::optional<int>> buses;
    for (const auto& match : matches) buses.push_back(match.bus);
    return buses;
  }

  std::shared_ptr<FakeI2cBusOpener> opener_ = std::make_shared<FakeI2cBusOpener>();
  const std::vector<std::uint8_t> dell_ =
      buildEdid(EdidFields{}.withManufacturerId("DEL").withName("U2720Q").withSerialNumber(7));
};

TEST_F(DdcBusFinderSearchTest, MatchesTheBaseBlockOnADisplayBusAndNeverOpensAnyOther) {
  // Even a bus of no display answering with the very same bytes is never opened.
  opener_->serve(0, dell_);
  opener_->serve(4, edidNamed("C24F390", "SAM"));
  opener_->serve(6, dell_);
  auto adapters = displayBuses({4, 5, 6});
  adapters.push_back({0, "i2c-0-mux (chan_id 1)", "", ""});
  adapters.push_back({8, "AMDGPU SMU 0", "", "/sys/devices/gpu"});
  auto search = finder(adapters);
  auto connectorEdid = dell_;
  connectorEdid.resize(256, 0x02);  // the kernel's copy carries the extension too
  EXPECT_EQ(busesOf(search.findBuses({{connectorEdid, {}}})), (std::vector<std::optional<int>>{6}));
  EXPECT_EQ(opener_->opened(), (std::vector<int>{4, 5, 6}));
}

TEST_F(DdcBusFinderSearchTest, NoMatchForADifferentByteOrAShortEdid) {
  opener_->serve(4, dell_);
  auto search = finder(displayBuses({4}));
  auto other = dell_;
  other[15] ^= 0x01;  // another serial number: another monitor of the same model
  const auto matches = search.findBuses({{other, {}}, {{dell_.begin(), dell_.begin() + 127}, {}}, {{}, {}}});
  EXPECT_EQ(busesOf(matches), (std::vector<std::optional<int>>{std::nullopt, std::nullopt, std::nullopt}));
  for (const auto& match : matches) EXPECT_FALSE(match.ambiguous);
}

TEST_F(DdcBusFinderSearchTest, IdenticalMonitorsOnOneCardAreAmbiguousOnTwoCardsEachTakesItsCardsBus) {
  opener_->serve(3, dell_);
  opener_->serve(4, dell_);
  opener_->serve(5, dell_);
  {
    auto search = finder(displayBuses({3, 4, 5, 6}));
    search.exclude(3);  // another connector's already
    const auto matches = search.findBuses({{dell_, {}}, {dell_, {}}, {edidNamed("X"), {}}});
    EXPECT_EQ(busesOf(matches), (std::vector<std::optional<int>>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(matches[0].ambiguous);
    EXPECT_TRUE(matches[1].ambiguous);
    EXPECT_FALSE(matches[2].ambiguous);
    // Each bus is read once, the excluded one never.
    EXPECT_EQ(opener_->readsOf(3), 0);
    EXPECT_EQ(opener_->readsOf(4), 1);
    EXPECT_EQ(opener_->readsOf(5), 1);
  }
  {
    // One monitor alone with that EDID, yet two buses show it: no guess either.
    auto search = finder(displayBuses({4, 5}));
    EXPECT_TRUE(search.findBuses({{dell_, {}}})[0].ambiguous);
  }
  {
    // The card tells them apart: each connector's own card is searched first.
    auto adapters = displayBuses({4}, "/sys/devices/gpu-a");
    adapters.push_back(displayBuses({5}, "/sys/devices/gpu-b")[0]);
    auto search = finder(adapters);
    const auto matches = search.findBuses({{dell_, "/sys/devices/gpu-b"}, {dell_, "/sys/devices/gpu-a"}});
    EXPECT_EQ(busesOf(matches), (std::vector<std::optional<int>>{5, 4}));
  }
  {
    // A connector whose card shows no match looks on the other cards.
    auto search = finder(displayBuses({5}, "/sys/devices/gpu-b"));
    EXPECT_EQ(busesOf(search.findBuses({{dell_, "/sys/devices/gpu-a"}})), (std::vector<std::optional<int>>{5}));
  }
}

// The transport holds a bus's lock from a DDC/CI request to its reply; an EDID read in between
// would take the monitor's reply, or make it miss the request.
TEST_F(DdcBusFinderSearchTest, ReadsABusOnlyWhileHoldingItsLock) {
  opener_->serve(4, dell_);
  const auto locks = std::make_shared<I2cBusLocks>();
  DdcBusFinder search(displayBuses({4}), opener_, locks);
  std::unique_lock exchange(locks->of(4));  // a transport's exchange under way
  std::vector<DdcBusMatch> matches;
  std::thread scan([&] { matches = search.findBuses({{dell_, {}}}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(opener_->opened().empty()) << "the scan opened the bus during the exchange";
  exchange.unlock();
  scan.join();
  EXPECT_EQ(busesOf(matches), (std::vector<std::optional<int>>{4}));
}

TEST_F(DdcBusFinderSearchTest, RemembersABusItHadNoPermissionFor) {
  const std::vector<std::pair<int, std::optional<int>>> cases{
      {EACCES, 4}, {EPERM, 4}, {ENOENT, std::nullopt}, {EBUSY, std::nullopt}};
  for (const auto& [error, denied] : cases) {
    opener_ = std::make_shared<FakeI2cBusOpener>();
    opener_->failOpen(4, error);
    opener_->failOpen(5, EACCES);
    auto adapters = displayBuses({4});
    adapters.push_back({5, "SMBus I801 adapter", "", ""});
    auto search = finder(adapters);
    EXPECT_EQ(busesOf(search.findBuses({{dell_, {}}})), (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(search.deniedBus(), denied) << error;
  }
}

}  // namespace
}  // namespace dravolin
