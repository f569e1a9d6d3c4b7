/*
 * Runs a brightness hotkey against the simulated monitors and checks the windows it brings up on
 * them. A press goes straight to the session's hotkey runner, without a key event. The windows are
 * then fetched by monitor from the session's level indicator and read through the object names in
 * their scene. The quick sliders have to be ready before the first press.
 */
#include <QQuickItem>
#include <QQuickView>

#include "features/hotkeys/hotkey_runner.h"
#include "features/hotkeys/level_indicator_content.h"
#include "features/monitors/rules/vcp_texts.h"
#include "ui/adapters/home_model.h"
#include "ui/hotkeys/qt_level_indicator.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class LevelIndicatorTest : public UiTest {
 protected:
  void press(HotkeyActionKind kind, HotkeyTarget target) {
    HotkeyBinding binding;
    binding.action = {kind};
    binding.target = target;
    driver().session().hotkeyRunner().run(binding);
  }
  QQuickView* indicatorOn(const char* model) {
    return driver().session().levelIndicator().windowOn(driver().monitorIdNamed(model).toStdString());
  }
  // Gives an empty string both for a missing item and for an empty text, so the isEmpty check
  // below catches either. The window must not be null.
  QString shownText(QQuickView* window, const char* objectName) {
    auto* item = window->rootObject()->findChild<QQuickItem*>(objectName);
    return item == nullptr ? QString() : item->property("text").toString();
  }
};

// One indicator on each monitor a press changed, of the overlay's kind, gone after its time.
TEST_F(LevelIndicatorTest, EachAffectedMonitorShowsItsValueAndTheIndicatorFades) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().quickSlidersReady(); }));
  press(HotkeyActionKind::brightnessDown, HotkeyTarget::allMonitors);  // reads what the card does not
  // Each poll presses again until the Dell has its indicator. The number of steps is therefore not
  // fixed, and the value is only checked for being there.
  ASSERT_TRUE(driver().waitUntil([&] {
    press(HotkeyActionKind::brightnessDown, HotkeyTarget::allMonitors);
    return indicatorOn("DELL U2720Q") != nullptr;
  }));
  QQuickView* primary = indicatorOn("KRE27FWM");
  ASSERT_NE(primary, nullptr);
  EXPECT_TRUE(primary->isVisible());
  EXPECT_EQ(shownText(primary, "indicatorTitle"), "Brightness");
  EXPECT_FALSE(shownText(primary, "indicatorValue").isEmpty());
  const auto flags = primary->flags();
  for (const auto flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus,
                          Qt::WindowTransparentForInput}) {
    EXPECT_TRUE(flags.testFlag(flag)) << flag;
  }
  // The KRE27FWM's rectangle is 0,0 2560×1440: the bar sits centred near its bottom.
  EXPECT_EQ(primary->geometry(), QRect(1100, 1212, LevelIndicatorBox::kWidth, LevelIndicatorBox::kHeight));

  QQuickView* locked = indicatorOn("VX34HNT");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(shownText(locked, "indicatorReason").toStdString(),
            localizedVcpReason(lookupAppLocalizations(Locale("en")), "vcpReasonHdrActive"))
      << "HDR locks the ultrawide's brightness";

  // No press follows the polling above, so 2.2 s leaves about 0.7 s of slack.
  driver().settle(std::chrono::milliseconds(2200));
  EXPECT_EQ(indicatorOn("KRE27FWM"), nullptr) << "gone about 1.5 s after the last press";
}

}  // namespace
}  // namespace dravolin
