#include "platform/linux/display/ddc_bus_finder.h"

#include <gtest/gtest.h>

#include "display_test_support.h"

namespace dravolin {
namespace {

using testing_display::buildEdid;
using testing_display::EdidFields;
using testing_display::edidNamed;
using testing_display::FakeI2cBusOpener;
using testing_display::FakeTree;

TEST(DdcBusFinderTest, AdapterNamesThatMayCarryDdc) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"NVIDIA i2c adapter 3 at 1:00.0", true},
      {"i915 gmbus dpb", true},
      {"DPDDC-B", true},
      {"AMDGPU DM i2c hw bus 0", true},
      {"AMDGPU DM aux hw bus 1", true},
      {"nouveau-0000:01:00.0-aux-2", true},
      {"Radeon i2c bit bus 0x90", true},
      {"SMBus I801 adapter at efa0", false},
      {"SMBus PIIX4 adapter port 0 at 0b00", false},
      {"smbus nForce2 adapter at 4d00", false},
      {"Synopsys DesignWare I2C adapter", false},
      {"soc:i2c@7e804000", false},
      {"AMDGPU SMU 0", false},
      {"CP2112 SMBus Bridge on hidraw0", false},
      {"i2c-stub", false},
  };
  for (const auto& [name, display] : cases) EXPECT_EQ(mayCarryDdc(name), display) << name;
}

TEST(DdcBusFinderTest, ListsAdaptersByNumberWithoutTheirClients) {
  FakeTree tree;
  tree.addAdapter(10, "i915 gmbus dpd");
  tree.addAdapter(2, "SMBus I801 adapter at efa0");
  FakeTree::write(tree.sys() / "bus" / "i2c" / "devices" / "2-0050" / "name", "ee1004\n");
  const auto adapters = listI2cAdapters(tree.sys());
  ASSERT_EQ(adapters.size(), 2U);
  EXPECT_EQ(adapters[0].bus, 2);
  EXPECT_EQ(adapters[0].name, "SMBus I801 adapter at efa0");
  EXPECT_EQ(adapters[1].bus, 10);
  EXPECT_EQ(adapters[1].name, "i915 gmbus dpd");
}

class DdcBusFinderSearchTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeI2cBusOpener> opener_ = std::make_shared<FakeI2cBusOpener>();
  const std::vector<std::uint8_t> dell_ =
      buildEdid(EdidFields{}.withManufacturerId("DEL").withName("U2720Q").withSerialNumber(7));
};

TEST_F(DdcBusFinderSearchTest, MatchesTheBaseBlockOnADisplayBusAndNeverTouchesOthers) {
  // Even an SMBus answering with the very same bytes is never opened.
  opener_->serve(0, dell_);
  opener_->serve(4, edidNamed("C24F390", "SAM"));
  opener_->serve(6, dell_);
  DdcBusFinder finder({{0, "SMBus I801 adapter at efa0"}, {4, "NVIDIA i2c adapter 1"}, {5, "NVIDIA i2c adapter 2"},
                       {6, "NVIDIA i2c adapter 3"}},
                      opener_);
  auto connectorEdid = dell_;
  connectorEdid.resize(256, 0x02);  // the kernel's copy carries the extension too
  EXPECT_EQ(finder.findBus(connectorEdid), 6);
  EXPECT_EQ(opener_->opened(), (std::vector<int>{4, 5, 6}));
}

TEST_F(DdcBusFinderSearchTest, NoMatchForADifferentByteOrAShortEdid) {
  opener_->serve(4, dell_);
  DdcBusFinder finder({{4, "NVIDIA i2c adapter 1"}}, opener_);
  auto other = dell_;
  other[15] ^= 0x01;  // another serial number: another monitor of the same model
  EXPECT_EQ(finder.findBus(other), std::nullopt);
  EXPECT_EQ(finder.findBus(std::span(dell_).first(127)), std::nullopt);
  EXPECT_EQ(finder.findBus(std::vector<std::uint8_t>{}), std::nullopt);
}

TEST_F(DdcBusFinderSearchTest, ReadsEachBusOnceAndGivesIdenticalMonitorsOneBusEach) {
  opener_->serve(3, dell_);
  opener_->serve(4, dell_);
  opener_->serve(5, dell_);
  DdcBusFinder finder({{3, "NVIDIA i2c adapter 1"}, {4, "NVIDIA i2c adapter 2"}, {5, "NVIDIA i2c adapter 3"},
                       {6, "NVIDIA i2c adapter 4"}},
                      opener_);
  finder.exclude(3);  // another connector's already
  EXPECT_EQ(finder.findBus(dell_), 4);
  EXPECT_EQ(finder.findBus(dell_), 5);
  EXPECT_EQ(finder.findBus(dell_), std::nullopt);
  EXPECT_EQ(finder.findBus(edidNamed("X")), std::nullopt);
  EXPECT_EQ(opener_->readsOf(3), 0);
  EXPECT_EQ(opener_->readsOf(4), 1);
  EXPECT_EQ(opener_->readsOf(5), 1);
  EXPECT_EQ(opener_->opened(), (std::vector<int>{4, 5, 6}));
}

TEST_F(DdcBusFinderSearchTest, RemembersABusItHadNoPermissionFor) {
  const std::vector<std::pair<int, std::optional<int>>> cases{
      {EACCES, 4}, {EPERM, 4}, {ENOENT, std::nullopt}, {EBUSY, std::nullopt}};
  for (const auto& [error, denied] : cases) {
    auto opener = std::make_shared<FakeI2cBusOpener>();
    opener->failOpen(4, error);
    opener->failOpen(5, EACCES);
    DdcBusFinder finder({{4, "NVIDIA i2c adapter 1"}, {5, "SMBus I801 adapter"}}, opener);
    EXPECT_EQ(finder.findBus(dell_), std::nullopt);
    EXPECT_EQ(finder.deniedBus(), denied) << error;
  }
}

}  // namespace
}  // namespace dravolin
