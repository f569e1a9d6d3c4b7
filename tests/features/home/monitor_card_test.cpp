#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"
#include "features/home/card_badges.h"
#include "features/home/identify_button_controller.h"
#include "features/home/identify_buttons.h"
#include "features/home/identify_service.h"
#include "features/home/monitor_card_content.h"
#include "features/home/panel_wallpaper.h"
#include "home_test_support.h"

namespace dravolin {
namespace {

using home_testing::english;
using home_testing::monitorAt;

TEST(PanelWallpaper, ByMakerThenModelPrefix) {
  struct Case {
    const char* manufacturerId;
    const char* name;
    std::string_view wallpaper;
  };
  const Case cases[] = {
      {"ORV", "VX34HNT", kVxWallpaper},   {"ORV", " vxe27hnb ", kVxWallpaper}, {"orv", "KRE27FWM", kKrWallpaper},
      {"ORV", "kre27jdn", kKrWallpaper},  {"ORV", "LM32U", kLmWallpaper},      {"ORV", "", kLmWallpaper},
      {"ORV", "X-VX", kLmWallpaper},      {"DEL", "VX2458", kOtherWallpaper},  {"SAM", "KR24", kOtherWallpaper},
      {"", "VX27HN", kOtherWallpaper},    {" orv", "VX27HN", kVxWallpaper},
  };
  for (const Case& c : cases) {
    Monitor monitor = monitorAt("m", 0, 0);
    monitor.manufacturerId = c.manufacturerId;
    monitor.name = c.name;
    EXPECT_EQ(panelWallpaperFor(monitor), c.wallpaper) << "'" << c.manufacturerId << "' '" << c.name << "'";
  }
}

TEST(WatermarkColor, DarkOnlyOnTheLightKrWallpaper) {
  EXPECT_EQ(watermarkColorFor(kKrWallpaper), 0x380E2030u);  // 22 %: 56 of 255
  for (std::string_view wallpaper : {kVxWallpaper, kLmWallpaper, kOtherWallpaper}) {
    EXPECT_EQ(watermarkColorFor(wallpaper), 0x24F2F5F8u) << wallpaper;  // 14 %: 36 of 255
  }
}

TEST(MonitorCardContent, HeaderAndFooterTexts) {
  Monitor monitor = monitorAt("m", 0, 0, 2560, 1440, "KRE27FWM");
  monitor.refreshRate = 239.76;
  monitor.isPrimary = true;
  const MonitorCardContent content = monitorCardContentFor(monitor, "B", true, english());
  EXPECT_EQ(content.name, "KRE27FWM");
  EXPECT_EQ(content.primaryBadge, "Primary");
  EXPECT_EQ(content.modeText, "2560\u00D71440 \u00B7 240Hz");
  EXPECT_EQ(content.manufacturer, "Orravan");
  EXPECT_EQ(content.topology, "Extend");
  EXPECT_EQ(content.watermark, "B");
  EXPECT_EQ(content.wallpaper, kKrWallpaper);
  EXPECT_EQ(content.watermarkColor, watermarkColorFor(kKrWallpaper));
  EXPECT_EQ(content.ddcCiTooltip, "DDC/CI: Yes");
  EXPECT_EQ(content.identifyTooltip, "Identify");
  EXPECT_EQ(materialIconName(content.headerIcon), "desktop_windows");
}

TEST(MonitorCardContent, FallbacksForMissingFacts) {
  Monitor monitor = monitorAt("m", 0, 0, 1920.9, 1080.2, "");
  monitor.name = "";
  monitor.manufacturer = "";
  monitor.manufacturerId = "";
  monitor.refreshRate = 59.5;
  monitor.ddcCiSupported = false;
  monitor.topologyMode = TopologyMode::duplicate;
  const MonitorCardContent content = monitorCardContentFor(monitor, "", false, english());
  EXPECT_EQ(content.name, "\u2014");
  EXPECT_EQ(content.manufacturer, "\u2014");
  EXPECT_EQ(content.primaryBadge, std::nullopt);
  EXPECT_EQ(content.modeText, "1920\u00D71080 \u00B7 60Hz") << "sizes truncate, the rate rounds half up";
  EXPECT_EQ(content.topology, "Duplicate");
  EXPECT_EQ(content.watermark, "DISPLAY");
  EXPECT_EQ(content.wallpaper, kOtherWallpaper);
  EXPECT_EQ(content.ddcCiTooltip, "DDC/CI: No");
  EXPECT_EQ(materialIconName(content.headerIcon), "desktop_windows_outlined");

  const AppLocalizations& ja = lookupAppLocalizations(Locale("ja"));
  const MonitorCardContent localized = monitorCardContentFor(monitor, "", false, ja);
  EXPECT_EQ(localized.watermark, ja.monitorWatermarkFallback());
  EXPECT_EQ(localized.ddcCiTooltip, "DDC/CI: " + ja.engNo());
}

TEST(MonitorCardContent, ModeTextSurvivesValuesNoEnumerationShouldGive) {
  Monitor monitor = monitorAt("m", 0, 0);
  monitor.size = {std::numeric_limits<double>::quiet_NaN(), 1e300};
  monitor.refreshRate = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(monitorModeText(monitor), "0\u00D7" + std::to_string(std::numeric_limits<int>::max()) + " \u00B7 0Hz");
}

TEST(Watermark, SizeAndShift) {
  EXPECT_DOUBLE_EQ(watermarkFontSize(std::nullopt), 90);
  EXPECT_DOUBLE_EQ(watermarkFontSize(24), 60);
  EXPECT_DOUBLE_EQ(watermarkShift(300, 100), 50) << "at most 50";
  EXPECT_DOUBLE_EQ(watermarkShift(300, 240), 30);
  EXPECT_DOUBLE_EQ(watermarkShift(300, 400), 0) << "a text wider than the room is not pushed left";
}

TEST(CardBadges, PillsAndTheDdcCiDotTakeTheirThemeRoles) {
  const ColorScheme scheme = home_testing::distinctScheme(true);
  EXPECT_EQ(primaryPillLook(scheme), (PillLook{scheme.primary, scheme.onPrimary}));
  EXPECT_EQ(topologyPillLook(scheme), (PillLook{scheme.secondaryContainer, scheme.onSecondaryContainer}));
  const DdcCiDotLook on = ddcCiDotLookFor(true, scheme);
  EXPECT_EQ(on.color, scheme.tertiary);
  EXPECT_TRUE(on.glow);
  EXPECT_EQ(on.glowColor, (scheme.tertiary & 0xFFFFFFu) | 0x99000000u);
  EXPECT_DOUBLE_EQ(on.glowBlur, 6);
  const DdcCiDotLook off = ddcCiDotLookFor(false, scheme);
  EXPECT_EQ(off.color, scheme.outline);
  EXPECT_FALSE(off.glow);
  EXPECT_DOUBLE_EQ(off.diameter, 10);
}

TEST(FlashBox, RoundsTheDesktopRectangleHalvesAwayFromZero) {
  Monitor left = monitorAt("m", -1920.5, -0.4, 1919.5, 1080.49);
  EXPECT_EQ(flashBoxFor(left), (FlashBox{-1921, 0, 1920, 1080})) << "a monitor left of the primary keeps its place";
  EXPECT_EQ(flashBoxFor(monitorAt("m", 2560, 0, 3440, 1440)), (FlashBox{2560, 0, 3440, 1440}));
}

// Records flashes as promises the test settles.
class FakeIdentifyService : public IdentifyService {
 public:
  explicit FakeIdentifyService(EventLoop& loop) : loop_(loop) {}
  Future<void> flash(const Monitor& monitor) override {
    flashed.push_back(monitor.id);
    boxes.push_back(flashBoxFor(monitor));
    flashes.emplace_back(loop_);
    return flashes.back().future();
  }
  std::vector<std::string> flashed;
  std::vector<FlashBox> boxes;
  std::vector<Promise<void>> flashes;

 private:
  EventLoop& loop_;
};

TEST(IdentifyButton, IgnoresTapsWhileItsFlashRuns) {
  ManualEventLoop loop;
  FakeIdentifyService service(loop);
  IdentifyButtonController button(service, monitorAt("A", 0, 0));
  std::vector<bool> seen;
  auto subscription = button.subscribe([&](const bool& running) { seen.push_back(running); });

  const auto first = button.tap();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(button.running());
  EXPECT_EQ(button.tap(), std::nullopt) << "a second tap during the flash";
  EXPECT_EQ(service.flashed, (std::vector<std::string>{"A"}));

  service.flashes[0].resolve();
  loop.runPending();
  EXPECT_FALSE(button.running());
  ASSERT_TRUE(first->isReady());
  EXPECT_TRUE(first->result()->ok());

  ASSERT_TRUE(button.tap().has_value()) << "idle again";
  EXPECT_EQ(service.flashed.size(), 2u);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(IdentifyButton, AFailedFlashReturnsToIdleAndPassesTheErrorOn) {
  ManualEventLoop loop;
  FakeIdentifyService service(loop);
  IdentifyButtonController button(service, monitorAt("A", 0, 0));
  const auto flash = button.tap();
  ASSERT_TRUE(flash.has_value());
  service.flashes[0].reject(Error::failure("no overlay window"));
  loop.runPending();
  EXPECT_FALSE(button.running());
  ASSERT_TRUE(flash->isReady());
  ASSERT_FALSE(flash->result()->ok());
  EXPECT_EQ(flash->result()->error().message, "no overlay window");
}

TEST(IdentifyButton, AButtonGoneBeforeTheFlashEndsIsLeftAlone) {
  ManualEventLoop loop;
  FakeIdentifyService service(loop);
  std::optional<Future<void>> flash;
  {
    IdentifyButtonController button(service, monitorAt("A", 0, 0));
    flash = button.tap();
  }
  service.flashes[0].resolve();
  loop.runPending();  // must not touch the destroyed button (the sanitizer build watches)
  ASSERT_TRUE(flash.has_value());
  EXPECT_TRUE(flash->isReady());
}

// Two cards flash at once; each button follows its own flash.
TEST(IdentifyButton, ButtonsOfDifferentCardsRunIndependently) {
  ManualEventLoop loop;
  FakeIdentifyService service(loop);
  IdentifyButtonController a(service, monitorAt("A", 0, 0));
  IdentifyButtonController b(service, monitorAt("B", 2560, 0));
  ASSERT_TRUE(a.tap().has_value());
  ASSERT_TRUE(b.tap().has_value());
  EXPECT_EQ(service.flashed, (std::vector<std::string>{"A", "B"}));
  service.flashes[1].resolve();
  loop.runPending();
  EXPECT_TRUE(a.running());
  EXPECT_FALSE(b.running());
}

std::vector<SceneCard> cardsOf(const std::vector<Monitor>& monitors) {
  std::vector<SceneCard> cards;
  for (const auto& monitor : monitors) {
    SceneCard card;
    card.monitor = monitor;
    cards.push_back(std::move(card));
  }
  return cards;
}

// After a change of resolution or arrangement the same monitor (same id) flashes where it is
// now, and buttons of monitors that left the scene are let go.
TEST(IdentifyButtons, FollowTheLatestMonitorRecordAndForgetVanishedCards) {
  ManualEventLoop loop;
  FakeIdentifyService service(loop);
  std::vector<std::string> changed;
  IdentifyButtons buttons(service, [&](const std::string& id) { changed.push_back(id); });
  buttons.sync(cardsOf({monitorAt("A", 0, 0, 1920, 1080), monitorAt("B", 1920, 0, 2560, 1440)}));

  buttons.tap("A");
  EXPECT_TRUE(buttons.running("A"));
  service.flashes[0].resolve();
  loop.runPending();
  EXPECT_FALSE(buttons.running("A"));
  EXPECT_EQ(changed, (std::vector<std::string>{"A", "A"}));

  buttons.sync(cardsOf({monitorAt("A", -2560, 0, 2560, 1440)}));
  buttons.tap("A");
  buttons.tap("B");  // gone from the scene
  EXPECT_EQ(service.flashed, (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(service.boxes.back(), (FlashBox{-2560, 0, 2560, 1440}));
  EXPECT_FALSE(buttons.running("B"));
}

}  // namespace
}  // namespace dravolin
