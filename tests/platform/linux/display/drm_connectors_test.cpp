#include "platform/linux/display/drm_connectors.h"

#include <gtest/gtest.h>

#include "display_test_support.h"

namespace dravolin {
namespace {

using testing_display::edidNamed;
using testing_display::FakeTree;
using Connector = testing_display::FakeTree::Connector;

struct Seen {
  std::string sysfsName;
  std::string name;
  bool enabled = false;
  std::size_t edidSize = 0;
  std::optional<int> bus;
};

std::vector<Seen> seen(const std::vector<DrmConnector>& connectors) {
  std::vector<Seen> result;
  for (const auto& c : connectors) result.push_back({c.sysfsName, c.name, c.enabled, c.edid.size(), c.bus});
  return result;
}

void expectSame(const std::vector<Seen>& actual, const std::vector<Seen>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(expected[i].sysfsName);
    EXPECT_EQ(actual[i].sysfsName, expected[i].sysfsName);
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].enabled, expected[i].enabled);
    EXPECT_EQ(actual[i].edidSize, expected[i].edidSize);
    EXPECT_EQ(actual[i].bus, expected[i].bus);
  }
}

TEST(DrmConnectorsTest, ConnectedConnectorsWithTheirDdcBusInCardAndNaturalOrder) {
  FakeTree tree;
  const auto edid = edidNamed("U2720Q");
  // The link wins over an AUX folder; a connector with only the AUX folder takes that.
  tree.addConnector("card0-DP-10", Connector{}.withEdid(edid).withDdcLink(5).withAuxChild(7));
  tree.addConnector("card0-DP-2", Connector{}.withEdid(edid).withAuxChild(8));
  tree.addConnector("card0-HDMI-A-1", Connector{}.withStatus("disconnected").withEdid(edid).withDdcLink(3));
  tree.addConnector("card0-Writeback-1", Connector{}.withStatus("unknown"));
  tree.addConnector("card1-eDP-1", Connector{}.withEnabled(false));
  tree.addConnector("card0-DVI-D-1", Connector{}.withEdid(edid).withDdcLink(4));
  // The card's own folder and other class members are no connectors, whatever they hold.
  FakeTree::write(tree.sys() / "class" / "drm" / "card0" / "status", "connected\n");
  FakeTree::write(tree.sys() / "class" / "drm" / "renderD128" / "status", "connected\n");
  FakeTree::write(tree.sys() / "class" / "drm" / "version", "drm 1.1.0\n");

  expectSame(seen(readConnectedDrmConnectors(tree.sys())), {
                                                              {"card0-DP-2", "DP-2", true, 128, 8},
                                                              {"card0-DP-10", "DP-10", true, 128, 5},
                                                              {"card0-DVI-D-1", "DVI-D-1", true, 128, 4},
                                                              {"card1-eDP-1", "eDP-1", false, 0, std::nullopt},
                                                          });
}

TEST(DrmConnectorsTest, CardsOrderByNumberAndTheEdidIsKeptWhole) {
  FakeTree tree;
  auto edid = edidNamed("A");
  edid.resize(256, 0x70);  // an extension block
  tree.addConnector("card10-DP-1", Connector{}.withEdid(edid));
  tree.addConnector("card2-DP-1", Connector{}.withEdid(edid));
  const auto connectors = readConnectedDrmConnectors(tree.sys());
  ASSERT_EQ(connectors.size(), 2U);
  EXPECT_EQ(connectors[0].sysfsName, "card2-DP-1");
  EXPECT_EQ(connectors[1].sysfsName, "card10-DP-1");
  EXPECT_EQ(connectors[0].edid, edid);
}

TEST(DrmConnectorsTest, MissingTreeGivesNone) {
  FakeTree tree;
  EXPECT_TRUE(readConnectedDrmConnectors(tree.sys() / "absent").empty());
}

// Why nothing was found: no connector at all (the card's own folder is none), or connectors
// without a monitor; nothing to explain once one is connected.
TEST(DrmConnectorsTest, TheReasonForNoMonitorTellsMissingConnectorsFromDisconnectedOnes) {
  FakeTree missing;
  EXPECT_EQ(noConnectedDrmConnectorReason(missing.sys()),
            "no DRM connectors found in " + (missing.sys() / "class" / "drm").string() +
                ", so no monitor is attached or the display driver exposes none");

  FakeTree cardOnly;
  std::filesystem::create_directories(cardOnly.sys() / "class" / "drm" / "card0");
  EXPECT_NE(noConnectedDrmConnectorReason(cardOnly.sys()).find("no DRM connectors found"), std::string::npos);

  FakeTree disconnected;
  disconnected.addConnector("card0-DP-1", Connector{}.withStatus("disconnected"));
  disconnected.addConnector("card0-HDMI-A-1", Connector{}.withStatus("unknown"));
  EXPECT_EQ(noConnectedDrmConnectorReason(disconnected.sys()),
            "none of the 2 DRM connectors in " + (disconnected.sys() / "class" / "drm").string() +
                " has a monitor connected: check the cables and that the monitors are switched on");

  disconnected.addConnector("card0-DP-2", Connector{});
  EXPECT_EQ(noConnectedDrmConnectorReason(disconnected.sys()), "");
}

TEST(DrmConnectorsTest, BusNumberOnlyFromAnAdapterName) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases{
      {"i2c-0", 0}, {"i2c-12", 12},          {"i2c-", std::nullopt},   {"i2c-5a", std::nullopt},
      {"i2c--1", std::nullopt}, {"0-0050", std::nullopt}, {"i2c-dev", std::nullopt}, {"xi2c-3", std::nullopt},
  };
  for (const auto& [name, bus] : cases) EXPECT_EQ(i2cBusNumber(name), bus) << name;
}

}  // namespace
}  // namespace dravolin
