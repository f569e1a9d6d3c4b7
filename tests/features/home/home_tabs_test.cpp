/*
 * Checks the functions that turn home page state into what is drawn: tab labels and icons, which
 * tabs a monitor gets, where buttons sit, how they are coloured, and which page kind is shown.
 * They are called directly with plain values, with no container or window. The offered tabs come
 * from the monitor and its model table, and the same kind of tab list feeds the bar's items and
 * button positions. Expected positions and colours are worked out from the layout sizes and
 * opacity percentages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/home/bottom_tabs.h"
#include "features/home/home_anchors.h"
#include "features/home/home_page_state.h"
#include "features/home/home_tab_icon.h"
#include "features/home/home_tab_label.h"
#include "features/home/home_tabs_offer.h"
#include "features/home/side_rail.h"
#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "home_test_support.h"

namespace dravolin {
namespace {

using home_testing::english;
using home_testing::monitorAt;

constexpr auto gaming = HomeTab::gaming;
constexpr auto picture = HomeTab::picture;
constexpr auto pipPbp = HomeTab::pipPbp;
constexpr auto oledCare = HomeTab::oledCare;
constexpr auto system = HomeTab::system;

TEST(HomeTabLabel, NamesEachTabAndKvmOnlyWhenTheMonitorHasIt) {
  const AppLocalizations& en = english();
  EXPECT_EQ(homeTabLabel(en, gaming, false), "Gaming");
  EXPECT_EQ(homeTabLabel(en, picture, true), "Picture");
  EXPECT_EQ(homeTabLabel(en, pipPbp, true), "PIP/PBP/KVM");
  EXPECT_EQ(homeTabLabel(en, pipPbp, false), "PIP/PBP");
  EXPECT_EQ(homeTabLabel(en, oledCare, false), "OLED Care");
  EXPECT_EQ(homeTabLabel(en, system, false), "System");
  const AppLocalizations& ja = lookupAppLocalizations(Locale("ja"));
  EXPECT_EQ(homeTabLabel(ja, gaming, false), ja.homeTabGaming());
  // Comparing with the Japanese text alone would also pass if that text had fallen back to
  // English, so this rules the fallback out.
  EXPECT_NE(homeTabLabel(ja, gaming, false), "Gaming");
  EXPECT_EQ(homeTabLabel(ja, oledCare, false), "OLED Care") << "the same in every language";
}

TEST(HomeTabIcon, UsesTheMaterialIconOfEachCategory) {
  std::vector<std::string> names;
  // The names are collected in the order of kHomeTabs, so reordering the tabs fails this test as
  // well as changing an icon.
  for (HomeTab tab : kHomeTabs) names.push_back(materialIconName(homeTabIcon(tab)));
  EXPECT_EQ(names, (std::vector<std::string>{"sports_esports_outlined", "palette_outlined",
                                             "picture_in_picture_alt_outlined", "shield_outlined", "tune"}));
}

// Tabs come only with DDC/CI and a model's table, and only those with settings.
TEST(HomeTabsOffer, FollowsTheMonitorsModelTableAndDdcCi) {
  struct Case {
    const char* name;
    const VcpSpec* spec;
    bool ddcCi;
    bool fullControl;
    std::vector<HomeTab> tabs;
    bool kvm;
  };
  const Case cases[] = {
      {"KRE27FWM", &kre27fwmVcpSpec(), true, true, {gaming, picture, pipPbp, oledCare, system}, true},
      {"KRE27JDN", &kre27jdnVcpSpec(), true, true, {gaming, picture, pipPbp, oledCare, system}, true},
      {"VX34HNT", &vx34hntVcpSpec(), true, true, {gaming, picture, pipPbp, system}, false},
      {"VXE27HNB has no PIP/PBP tab", &vxe27hnbVcpSpec(), true, true, {gaming, picture, oledCare, system}, false},
      {"VX27HN", &vx27hnVcpSpec(), true, true, {gaming, picture, system}, false},
      {"a model without DDC/CI", &kre27fwmVcpSpec(), false, false, {}, false},
      // The default model table has picture entries, but no category tabs at all.
      {"default model table", &kDefaultVcpSpec(), true, false, {}, false},
  };
  for (const Case& c : cases) {
    Monitor monitor = monitorAt("m", 0, 0);
    // The flag is set apart from the table, so the case without DDC/CI can use the full KRE27FWM
    // table and show that the flag alone removes every tab. The default table shows the reverse:
    // DDC/CI is there, yet full control is not.
    monitor.ddcCiSupported = c.ddcCi;
    const HomeTabsOffer offer = homeTabsOfferFor(&monitor, c.spec);
    EXPECT_EQ(offer.fullControl, c.fullControl) << c.name;
    EXPECT_EQ(offer.tabs, c.tabs) << c.name;
    EXPECT_EQ(offer.kvm, c.kvm) << c.name;
  }
  // Both pointers may be null, and the result is then the default offer.
  EXPECT_EQ(homeTabsOfferFor(nullptr, nullptr), HomeTabsOffer{}) << "no selection, no tabs";
}

TEST(BottomTabCenter, PlacesEachButtonInTheCentredBar) {
  const SizeF scene{1280, 800};
  const std::vector<HomeTab> three{gaming, picture, system};
  struct Case {
    const char* name;
    std::vector<HomeTab> tabs;
    HomeTab tab;
    double x;
  };
  // Bar width 3 × 95 + 12 = 297, so its left edge is at (1280 − 297) / 2 = 491.5.
  const Case cases[] = {
      {"first", three, gaming, 491.5 + 6 + 47.5},
      {"second", three, picture, 491.5 + 6 + 95 + 47.5},
      {"third", three, system, 491.5 + 6 + 190 + 47.5},
      {"a tab not in the bar takes the first slot", three, oledCare, 491.5 + 6 + 47.5},
      {"an empty bar counts as one button", {}, picture, 640},
  };
  for (const Case& c : cases) {
    // For the first tab this gives 491.5 + 6 + 47.5 = 545. With no tabs the bar is 95 + 12 = 107
    // wide and starts at 586.5, so its one slot is centred at 640, the middle of the scene. An
    // unknown tab still needs a usable point and gets the first slot.
    const PointF centre = bottomTabCenter(scene, c.tabs, c.tab);
    EXPECT_DOUBLE_EQ(centre.x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(centre.y, 800 - 24 - 6 - 30) << c.name;
  }
}

TEST(SideRailQuickButtonCenter, IsTheFirstButtonOfTheVerticallyCentredRail) {
  // The rail is 102 high, so in a scene of 800 it starts at 349 and the button's centre is at 371.
  // In a scene of exactly 102 it starts at 0. The x value stays 42 for both widths.
  EXPECT_EQ(sideRailQuickButtonCenter({1280, 800}), (PointF{42, (800 - 102) / 2.0 + 22}));
  EXPECT_EQ(sideRailQuickButtonCenter({300, 102}), (PointF{42, 22}));
}

TEST(SideRail, QuickSettingsButtonIsActiveWithTheCardAndDeadWhileATabIsOpen) {
  EXPECT_EQ(sideRailStateFor(true, std::nullopt), (SideRailState{true, true}));
  EXPECT_EQ(sideRailStateFor(false, std::nullopt), (SideRailState{false, true}));
  EXPECT_EQ(sideRailStateFor(false, picture), (SideRailState{false, false}));
  // An open tab overrides the card's own visibility: even when the card is reported visible, the
  // button is neither active nor enabled.
  EXPECT_EQ(sideRailStateFor(true, picture), (SideRailState{false, false}));
}

TEST(SideRail, ButtonLooksFollowTheThemeAndDimWhenDisabled) {
  const ColorScheme dark = home_testing::distinctScheme(true);
  const ColorScheme light = home_testing::distinctScheme(false);
  const RailButtonLook activeDark = railButtonLookFor(dark, true, true);
  // The mask keeps the red, green and blue of the theme colour, and the top byte carries the
  // opacity: 0.22 × 255 = 56.1, rounded to 0x38.
  EXPECT_EQ(activeDark.fill, (dark.primary & 0xFFFFFFu) | 0x38000000u);  // 22 %: 56 of 255
  EXPECT_EQ(activeDark.border, (dark.primary & 0xFFFFFFu) | 0x99000000u);  // 60 %: 153
  EXPECT_EQ(activeDark.icon, dark.primary);
  EXPECT_EQ(railButtonLookFor(light, true, true).fill, (light.primary & 0xFFFFFFu) | 0x29000000u);  // 16 %: 41

  const RailButtonLook inactiveDark = railButtonLookFor(dark, false, true);
  EXPECT_EQ(inactiveDark.fill, (dark.surfaceContainerHighest & 0xFFFFFFu) | 0xB8000000u);  // 72 %: 184
  EXPECT_EQ(inactiveDark.border, (dark.outline & 0xFFFFFFu) | 0x59000000u);               // 35 %: 89
  EXPECT_EQ(inactiveDark.icon, dark.onSurface);
  const RailButtonLook inactiveLight = railButtonLookFor(light, false, true);
  // The light theme takes its inactive fill from surfaceContainerHigh, where the dark one uses
  // surfaceContainerHighest, so the two differ in colour role as well as in opacity.
  EXPECT_EQ(inactiveLight.fill, (light.surfaceContainerHigh & 0xFFFFFFu) | 0xEB000000u);  // 92 %: 235
  EXPECT_EQ(inactiveLight.border, (light.outline & 0xFFFFFFu) | 0x66000000u);            // 40 %: 102

  const RailButtonLook disabled = railButtonLookFor(dark, false, false);
  // Disabling scales the opacity the look already has instead of setting a fixed one. The fill's
  // 73.6 rounds to 74, or 0x4A, and the opaque icon goes from 255 to 102, or 0x66.
  EXPECT_EQ(disabled.fill, (dark.surfaceContainerHighest & 0xFFFFFFu) | 0x4A000000u);  // 184 × 0.4 = 73.6
  EXPECT_EQ(disabled.icon, (dark.onSurface & 0xFFFFFFu) | 0x66000000u);
}

TEST(BottomTabs, MarksTheOpenTabAndBuildsNothingWithoutTabs) {
  const ColorScheme scheme = home_testing::distinctScheme(true);
  // A selected tab does not create an item by itself; items come from the tab list alone.
  EXPECT_TRUE(bottomTabItems({}, picture, true, english(), scheme).empty());

  const auto items = bottomTabItems({gaming, pipPbp}, pipPbp, true, english(), scheme);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].label, "Gaming");
  EXPECT_FALSE(items[0].selected);
  EXPECT_EQ(items[0].labelWeight, 500);
  // Only the opacity is checked, since the colour under a fully transparent background cannot be
  // seen.
  EXPECT_EQ(alphaOf(items[0].background), 0);
  EXPECT_EQ(items[0].content, scheme.onSurface);
  EXPECT_EQ(items[1].label, "PIP/PBP/KVM");
  EXPECT_TRUE(items[1].selected);
  EXPECT_EQ(items[1].labelWeight, 600);
  EXPECT_EQ(items[1].background, scheme.primaryContainer);
  EXPECT_EQ(items[1].content, scheme.onPrimaryContainer);
  EXPECT_EQ(items[1].icon, homeTabIcon(pipPbp));
}

TEST(HomePageState, ShowsLoadingErrorNoticeOrScene) {
  const AppLocalizations& en = english();
  EXPECT_EQ(homePageStateOf(MonitorsState::loading(), en), (HomePageState{HomePageKind::loading, ""}));
  EXPECT_EQ(homePageStateOf(MonitorsState::error(Error::failure("enumeration failed")), en),
            (HomePageState{HomePageKind::error, "Error: enumeration failed"}));
  // A finished load with an empty list is its own case, kept apart from loading so that the user
  // gets a notice instead of an endless wait.
  EXPECT_EQ(homePageStateOf(MonitorsState::data({}), en),
            (HomePageState{HomePageKind::empty, "No monitors detected"}));
  EXPECT_EQ(homePageStateOf(MonitorsState::data({monitorAt("A", 0, 0)}), en),
            (HomePageState{HomePageKind::scene, ""}));
  const AppLocalizations& ja = lookupAppLocalizations(Locale("ja"));
  // Only the prefix is translated. The error's own text follows the colon unchanged, whatever the
  // language.
  EXPECT_EQ(homePageStateOf(MonitorsState::error(Error::failure("x")), ja).message, ja.engErrorPrefix() + ": x");
}

}  // namespace
}  // namespace dravolin
