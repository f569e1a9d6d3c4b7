#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/home/card_layout.h"
#include "features/home/image_mode_entry.h"
#include "features/home/locate_selected.h"
#include "features/home/monitor_topology_scene.h"
#include "features/home/scene_background.h"
#include "features/home/wheel_navigation.h"
#include "features/monitors/specs/orravan_vcp_specs.h"
#include "home_test_support.h"

namespace dravolin {
namespace {

using home_testing::clonedPair;
using home_testing::monitorAt;

struct CardView {
  std::string id;
  CardSlot slot;
  friend bool operator==(const CardView&, const CardView&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CardView& card) {
    return out << card.id << "(" << card.slot.column << ", " << card.slot.row << ", " << card.slot.depth << ")";
  }
};

std::vector<CardView> viewsOf(const std::vector<CardEntry>& cards) {
  std::vector<CardView> views;
  for (const CardEntry& card : cards) views.push_back({card.monitor.id, card.slot});
  return views;
}

std::vector<std::string> idsOf(const std::vector<CardEntry>& cards) {
  std::vector<std::string> ids;
  for (const CardEntry& card : cards) ids.push_back(card.monitor.id);
  return ids;
}

// Groups in scene order with their slots, as grouping lays them out.
struct Layout {
  std::vector<MonitorGroup> groups;
  std::vector<GridSlot> slots;
};
Layout layoutOf(const std::vector<Monitor>& monitors) {
  Layout layout{groupMonitors(monitors), {}};
  layout.slots = computeSlotGrid(layout.groups);
  return layout;
}

TEST(LocateSelected, FindsTheGroupAndMemberOrFallsBackToTheFirst) {
  std::vector<Monitor> monitors = clonedPair("P1", "P2", 0, 0);
  monitors.push_back(monitorAt("R", 2560, 0));
  const Layout layout = layoutOf(monitors);
  EXPECT_EQ(locateSelected(layout.groups, "P1"), (SelectedLocation{0, 0}));
  EXPECT_EQ(locateSelected(layout.groups, "P2"), (SelectedLocation{0, 1}));
  EXPECT_EQ(locateSelected(layout.groups, "R"), (SelectedLocation{1, 0}));
  EXPECT_EQ(locateSelected(layout.groups, "gone"), (SelectedLocation{0, 0}));
  EXPECT_EQ(locateSelected(layout.groups, std::nullopt), (SelectedLocation{0, 0}));
  EXPECT_EQ(locateSelected({}, "R"), (SelectedLocation{0, 0}));
}

TEST(LayoutCards, StacksAClonedPairAndBringsTheSelectedMemberToTheFront) {
  std::vector<Monitor> monitors = clonedPair("P1", "P2", 0, 0);
  monitors.push_back(monitorAt("R", 2560, 0));
  const Layout layout = layoutOf(monitors);
  ASSERT_EQ(layout.groups.size(), 2u);

  EXPECT_EQ(viewsOf(layoutCards(layout.groups, layout.slots, 0, 0)),
            (std::vector<CardView>{{"P1", {0, 0, 0}}, {"P2", {0, 0, 1}}, {"R", {1, 0, 0}}}));
  EXPECT_EQ(viewsOf(layoutCards(layout.groups, layout.slots, 0, 1)),
            (std::vector<CardView>{{"P1", {0, 0, 1}}, {"P2", {0, 0, 0}}, {"R", {1, 0, 0}}}))
      << "the rear card comes to the front";
  EXPECT_EQ(viewsOf(layoutCards(layout.groups, layout.slots, 1, 0)),
            (std::vector<CardView>{{"P1", {-1, 0, 0}}, {"P2", {-1, 0, 1}}, {"R", {0, 0, 0}}}))
      << "another stack shows its first member in front";
}

TEST(LayoutCards, OrdersTheRestOfAStackCyclicallyBehindTheSelectedMember) {
  std::vector<Monitor> triple;
  for (int i = 0; i < 3; ++i) triple.push_back(monitorAt("T" + std::to_string(i), 0, 0, 1920, 1080, "", i));
  const Layout layout = layoutOf(triple);
  const std::vector<std::vector<double>> depthsBySelection{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  for (std::size_t selected = 0; selected < 3; ++selected) {
    std::vector<double> depths;
    for (const CardEntry& card : layoutCards(layout.groups, layout.slots, 0, selected)) {
      depths.push_back(card.slot.depth);
    }
    EXPECT_EQ(depths, depthsBySelection[selected]) << "selected member " << selected;
  }
  EXPECT_TRUE(layoutCards({}, {}, 0, 0).empty());
}

TEST(SortForPainting, PaintsFarStacksAndDeepCardsFirstAndTheSelectedCardLast) {
  // K selected at (0, 0); X one column right; D two right; S one left and one down; the pair
  // two rows down with its rear card at depth 1.
  std::vector<Monitor> monitors{monitorAt("K", 0, 0), monitorAt("X", 2560, 0), monitorAt("D", 6000, 0),
                                monitorAt("S", -1920, 360, 1920, 1080)};
  for (const Monitor& member : clonedPair("P1", "P2", 0, 1440)) monitors.push_back(member);
  const Layout layout = layoutOf(monitors);
  const SelectedLocation selected = locateSelected(layout.groups, "K");
  std::vector<CardEntry> cards = layoutCards(layout.groups, layout.slots, selected.group, selected.member);
  ASSERT_EQ(idsOf(cards), (std::vector<std::string>{"S", "K", "P1", "P2", "X", "D"}));
  sortForPainting(cards);
  EXPECT_EQ(idsOf(cards), (std::vector<std::string>{"P2", "S", "P1", "D", "X", "K"}));
}

TEST(BrandGradient, PicksTheProductLineByMakerAndModelPrefix) {
  constexpr LinearGradient silver{0xFFD0D0D0u, 0xFF181818u};
  constexpr LinearGradient violet{0xFF4A00C0u, 0xFF181818u};
  struct Case {
    const char* manufacturerId;
    const char* name;
    LinearGradient expected;
  };
  const Case cases[] = {
      {"ORV", "VX34HNT", violet},     {"orv", "  vx27hn ", violet}, {"ORV", "KRE27FWM", silver},
      {"ORV", "LM32", silver},        {"ORV", "", silver},          {"SAM", "VX2458", silver},
      {"", "VX27HN", silver},         {" ORV ", "VXE27HNB", violet},
  };
  for (const Case& c : cases) {
    Monitor monitor = monitorAt("m", 0, 0);
    monitor.manufacturerId = c.manufacturerId;
    monitor.name = c.name;
    EXPECT_EQ(brandGradientFor(&monitor), c.expected) << c.manufacturerId << " " << c.name;
  }
  EXPECT_EQ(brandGradientFor(nullptr), std::nullopt);
}

TEST(SceneBackground, UsesTheThemesRadialGlowWithoutASelection) {
  const ColorScheme dark = home_testing::distinctScheme(true);
  const ColorScheme light = home_testing::distinctScheme(false);
  const SceneBackground darkGlow = sceneBackgroundFor(nullptr, dark);
  EXPECT_TRUE(darkGlow.radial);
  EXPECT_EQ(darkGlow.center, (PointF{0, 0.4}));
  EXPECT_DOUBLE_EQ(darkGlow.radius, 1.2);
  EXPECT_EQ(darkGlow.stops, (std::vector<GradientStop>{
                                {0, dark.surfaceContainer}, {0.55, dark.surfaceContainerLowest}, {1, 0xFF000000u}}));
  EXPECT_EQ(sceneBackgroundFor(nullptr, light).stops,
            (std::vector<GradientStop>{
                {0, light.surface}, {0.55, light.surfaceContainerHigh}, {1, light.surfaceContainerHighest}}));

  const Monitor vx = monitorAt("m", 0, 0, 2560, 1440, "VX27HN");
  const SceneBackground brand = sceneBackgroundFor(&vx, dark);
  EXPECT_FALSE(brand.radial);
  EXPECT_EQ(brand.stops, (std::vector<GradientStop>{{0, 0xFF4A00C0u}, {1, 0xFF181818u}}));
}

TEST(WheelStepTarget, MovesOneStackAlongTheSelectedRowOnly) {
  // Groups in scene order: S (column 0, row 1), K (1, 0), pair (1, 2), X (2, 0), D (3, 0).
  std::vector<Monitor> monitors{monitorAt("K", 0, 0), monitorAt("X", 2560, 0), monitorAt("D", 6000, 0),
                                monitorAt("S", -1920, 360, 1920, 1080)};
  for (const Monitor& member : clonedPair("P1", "P2", 0, 1440)) monitors.push_back(member);
  const Layout layout = layoutOf(monitors);
  const auto groupOf = [&](const char* id) { return locateSelected(layout.groups, id).group; };
  const std::size_t k = groupOf("K"), x = groupOf("X"), d = groupOf("D"), s = groupOf("S"), pair = groupOf("P2");
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::size_t from;
    double dy;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {"down moves right", k, 120, x},
      {"up moves left", x, -120, k},
      {"a small positive delta still counts", x, 0.5, d},
      {"right end of the row", d, 120, std::nullopt},
      {"left end of the row", k, -1, std::nullopt},
      {"alone in its row", s, 120, std::nullopt},
      {"a stack does not step inside itself", pair, 120, std::nullopt},
      {"no delta", k, 0, std::nullopt},
      {"below half a unit", k, 0.49, std::nullopt},
      {"below half a unit, negative", x, -0.3, std::nullopt},
      {"not a number", x, nan, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wheelStepTarget(layout.groups, layout.slots, c.from, c.dy), c.expected) << c.name;
  }
  const Layout single = layoutOf({monitorAt("only", 0, 0)});
  EXPECT_EQ(wheelStepTarget(single.groups, single.slots, 0, 120), std::nullopt);
}

TEST(WheelStepTarget, OrdersTheRowByDesktopXNotByGroupOrder) {
  // Within 20 pixels horizontally both share column 0, so group order falls back to the id;
  // the wheel still walks them left to right on the desktop.
  const Layout layout = layoutOf({monitorAt("z-left", 0, 0, 100, 100), monitorAt("a-right", 15, 0, 100, 100)});
  ASSERT_EQ(layout.groups.front().front().id, "a-right");
  const std::size_t left = locateSelected(layout.groups, "z-left").group;
  const std::size_t right = locateSelected(layout.groups, "a-right").group;
  EXPECT_EQ(wheelStepTarget(layout.groups, layout.slots, left, 1), right);
  EXPECT_EQ(wheelStepTarget(layout.groups, layout.slots, right, -1), left);
  EXPECT_EQ(wheelStepTarget(layout.groups, layout.slots, right, 1), std::nullopt);
}

TEST(BuildTopologyScene, WithoutSelectionShowsFirstMembersCentredOnTheFirstGroup) {
  std::vector<Monitor> monitors = clonedPair("P1", "P2", 0, 0);
  monitors.push_back(monitorAt("R", 2560, 0));
  const MonitorTopologySceneModel scene = buildTopologyScene(monitors, nullptr, nullptr);
  ASSERT_EQ(scene.cards.size(), 3u);
  for (const SceneCard& card : scene.cards) EXPECT_FALSE(card.selected) << card.monitor.id;
  EXPECT_EQ(scene.cards.back().monitor.id, "P1");
  EXPECT_EQ(scene.cards.back().slot, (CardSlot{0, 0, 0}));
  EXPECT_EQ(scene.brandGradient, std::nullopt);
  EXPECT_FALSE(scene.offer.fullControl);
  EXPECT_TRUE(scene.offer.tabs.empty());
  EXPECT_EQ(scene.imageModeEntry, nullptr);
  EXPECT_EQ(scene.quickSettingsTopInset, 0);
}

TEST(BuildTopologyScene, FullControlBringsTabsAndTheImageModeBar) {
  std::vector<Monitor> monitors{monitorAt("K", 0, 0, 2560, 1440, "KRE27FWM")};
  for (const Monitor& member : clonedPair("P1", "P2", 2560, 0)) monitors.push_back(member);
  const auto selected = std::make_shared<const Monitor>(monitors[2]);  // the pair's rear card, P2

  const MonitorTopologySceneModel scene = buildTopologyScene(monitors, selected, &vx27hnVcpSpec());
  EXPECT_EQ(scene.location, (SelectedLocation{1, 1}));
  ASSERT_EQ(scene.cards.size(), 3u);
  const SceneCard& front = scene.cards.back();
  EXPECT_EQ(front.monitor.id, "P2");
  EXPECT_TRUE(front.selected);
  EXPECT_EQ(front.slot, (CardSlot{0, 0, 0}));
  EXPECT_EQ(front.key, "home-monitor-P2");
  EXPECT_EQ(front.alias, "C") << "aliases count K, P1, P2";
  EXPECT_EQ(scene.cards[0].monitor.id, "K");
  EXPECT_EQ(scene.cards[0].slot, (CardSlot{-1, 0, 0}));
  EXPECT_EQ(scene.cards[1].monitor.id, "P1");
  EXPECT_EQ(scene.cards[1].slot, (CardSlot{0, 0, 1}));

  EXPECT_EQ(scene.brandGradient, (LinearGradient{0xFF4A00C0u, 0xFF181818u}));
  EXPECT_TRUE(scene.offer.fullControl);
  EXPECT_EQ(scene.offer.tabs, (std::vector<HomeTab>{HomeTab::gaming, HomeTab::picture, HomeTab::system}));
  ASSERT_NE(scene.imageModeEntry, nullptr);
  EXPECT_EQ(scene.imageModeEntry->code, 0xDC);
  EXPECT_EQ(scene.imageModeBarKey, "image-mode-P2");
  EXPECT_EQ(scene.quickSettingsTopInset, 84);
  EXPECT_EQ(scene.hdrGate, vx27hnVcpSpec().traits.hdrGate);
}

TEST(BuildTopologyScene, NoBarOrTabsWithoutDdcCiOrPresets) {
  const std::vector<Monitor> monitors{monitorAt("K", 0, 0, 2560, 1440, "KRE27FWM")};
  Monitor withoutDdcCi = monitors[0];
  withoutDdcCi.ddcCiSupported = false;
  const MonitorTopologySceneModel silent =
      buildTopologyScene({withoutDdcCi}, std::make_shared<const Monitor>(withoutDdcCi), &kre27fwmVcpSpec());
  EXPECT_EQ(silent.brandGradient, (LinearGradient{0xFFD0D0D0u, 0xFF181818u})) << "the gradient stays";
  EXPECT_TRUE(silent.offer.tabs.empty());
  EXPECT_EQ(silent.imageModeEntry, nullptr);
  EXPECT_EQ(silent.imageModeBarKey, "");
  EXPECT_EQ(silent.quickSettingsTopInset, 0);

  // A model with category tabs but no picture presets keeps the quick settings card at the top.
  VcpSpec withoutPresets = kre27fwmVcpSpec();
  std::erase_if(withoutPresets.entries, [](const VcpEntryPtr& entry) { return entry->code == kVcpImageModeCode; });
  const MonitorTopologySceneModel plain =
      buildTopologyScene(monitors, std::make_shared<const Monitor>(monitors[0]), &withoutPresets);
  EXPECT_TRUE(plain.offer.fullControl);
  EXPECT_FALSE(plain.offer.tabs.empty());
  EXPECT_EQ(plain.imageModeEntry, nullptr);
  EXPECT_EQ(plain.quickSettingsTopInset, 0);
}

TEST(ImageModeEntryOf, TakesTheFirstNonContinuousPresetList) {
  const auto entry = imageModeEntryOf(kre27fwmVcpSpec());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->code, 0xDC);
  EXPECT_FALSE(entry->options.empty());

  VcpSpec sliderOnly;
  sliderOnly.entries.push_back(std::make_shared<const ContinuousVcpEntry>("vcp_0xDC", std::vector<VcpName>{}, 0xDC, 0,
                                                                          10, 1));
  EXPECT_EQ(imageModeEntryOf(sliderOnly), nullptr);
}

}  // namespace
}  // namespace dravolin
