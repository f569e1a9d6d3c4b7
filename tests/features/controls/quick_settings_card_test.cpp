/*
 * Checks the parts of the quick settings card that work on plain values: the texts of the DDC/CI
 * notice, the choice of body and input source row, and the arithmetic for placing and revealing
 * the card. Each function gets all it needs as arguments, so the tests share no state and need no
 * loop, service or window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/locale/app_localizations.h"
#include "features/controls/ddc_ci_unavailable_notice.h"
#include "features/controls/quick_settings_body.h"
#include "features/controls/quick_settings_card_geometry.h"
#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

TEST(DdcCiUnavailableNoticeTest, EnglishTextsAndOneLineForEachOfTheFourReasons) {
  const auto notice = ddcCiUnavailableNotice(lookupAppLocalizations(Locale("en")));
  EXPECT_EQ(notice.title, "DDC/CI Not Available");
  EXPECT_EQ(notice.hint, "Quick adjustment isn't available for this monitor. Possible reasons:");
  EXPECT_EQ(notice.reasons[0], "Monitor firmware doesn't implement DDC/CI.");
  EXPECT_EQ(notice.reasons[1], "DDC/CI is disabled in the monitor's OSD menu.");
  EXPECT_EQ(notice.reasons[2], "Cable or adapter doesn't pass DDC signals (VGA, some USB-C / DisplayLink adapters).");
  EXPECT_EQ(notice.reasons[3], "Graphics path limitation (KVM switches, virtual displays, etc.).");

  // Only a difference is demanded, so the Japanese wording can be edited without touching this
  // test.
  const auto japanese = ddcCiUnavailableNotice(lookupAppLocalizations(Locale("ja")));
  EXPECT_NE(japanese.reasons[0], notice.reasons[0]) << "the notice follows the interface language";
}

TEST(QuickSettingsBodyTest, BodyKindAndInputSource) {
  EXPECT_EQ(quickSettingsBodyKind(nullptr), QuickSettingsBodyKind::noMonitor);
  Monitor monitor;
  monitor.id = "\\\\?\\DISPLAY#ORV1#1";
  // A fresh Monitor does not claim DDC/CI support, so having a monitor is not enough for controls
  // until the flag is set.
  EXPECT_EQ(quickSettingsBodyKind(&monitor), QuickSettingsBodyKind::ddcCiUnavailable);
  monitor.ddcCiSupported = true;
  EXPECT_EQ(quickSettingsBodyKind(&monitor), QuickSettingsBodyKind::controls);

  for (const auto* spec : kVcpSpecRegistry()) {
    const auto input = quickInputSourceEntry(*spec);
    ASSERT_NE(input, nullptr);
    // Addresses are compared: the result must be the very entry the spec holds, not an equal copy.
    EXPECT_EQ(input.get(), spec->findEntry(0x60)) << "the first 0x60 entry";
  }
  EXPECT_EQ(quickInputSourceEntry(kDefaultVcpSpec()), nullptr);
  // `auto` makes a copy, so switching the tabs off leaves the model's own spec unchanged for other
  // tests.
  auto noTabs = vx27hnVcpSpec();
  noTabs.osdTabsEnabled = false;
  EXPECT_EQ(quickInputSourceEntry(noTabs), nullptr) << "a model without OSD tabs gets no input row";
}

TEST(QuickSettingsCardGeometryTest, PlacementClampsTheStoredCornerIntoTheScene) {
  struct Case {
    const char* what;
    SizeF scene;
    double topInset;
    std::optional<PointF> stored;
    PointF topLeft;
  };
  // The corner may go as far as the scene's width less 360 and its height less 80: 1280 x 800
  // allows 920 and 720, 900 x 500 allows 540 and 420. The default x lies 16 further left, at 904.
  // In the 300 x 60 scene those limits would be -60 and -20, and the lower bounds win: x is 0 and
  // y is the top inset, 84.
  const std::vector<Case> cases = {
      {"default: top right with a margin", {1280, 800}, 0, std::nullopt, {904, 16}},
      {"default below the image mode bar", {1280, 800}, 84, std::nullopt, {904, 84}},
      {"dragged inside stays", {1280, 800}, 0, PointF{100, 200}, {100, 200}},
      {"beyond the left and top", {1280, 800}, 84, PointF{-50, 10}, {0, 84}},
      {"beyond the right and bottom: 80 pixels stay", {1280, 800}, 0, PointF{5000, 5000}, {920, 720}},
      {"a window shrunk after dragging pulls the card back", {900, 500}, 0, PointF{904, 600}, {540, 420}},
      {"a scene narrower than the card pins it left", {300, 60}, 84, PointF{40, 40}, {0, 84}},
  };
  for (const auto& c : cases) {
    const auto placement = placeQuickSettingsCard(c.scene, {1240, 300}, c.topInset, c.stored);
    EXPECT_EQ(placement.topLeft, c.topLeft) << c.what;
    // The anchor (1240, 300) relative to the card's corner: a card at (904, 16) gets (336, 284).
    // It is not clamped to the card, since a corner at (100, 200) gives (1140, 100).
    EXPECT_EQ(placement.scaleOrigin, (PointF{1240 - c.topLeft.x, 300 - c.topLeft.y})) << c.what;
  }
  const auto placement = placeQuickSettingsCard({1280, 800}, {0, 0}, 84, std::nullopt);
  EXPECT_EQ(placement.defaultPosition, (PointF{904, 84}));
  EXPECT_EQ(placement.maxX, 920);
  // The inset of 84 raises the smallest y only; the largest is still 800 - 80.
  EXPECT_EQ(placement.maxY, 720);
}

// The reveal is clamped to 0..1 when an animation overshoots, while the pointer check takes the
// raw progress, with 0.95 itself included.
TEST(QuickSettingsCardGeometryTest, AClosingCardIgnoresThePointer) {
  EXPECT_EQ(quickSettingsCardReveal(-0.2), 0);
  EXPECT_EQ(quickSettingsCardReveal(1.3), 1);
  EXPECT_FALSE(quickSettingsCardAcceptsPointer(0.949));
  EXPECT_TRUE(quickSettingsCardAcceptsPointer(0.95));
  EXPECT_TRUE(quickSettingsCardAcceptsPointer(1.1));
}

}  // namespace
}  // namespace dravolin
