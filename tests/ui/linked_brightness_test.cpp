/*
 * Drives the linked brightness slider through the scene and reads the outcome from the simulated
 * monitors, whose stored values and write counts show what reached them. The model supplies the
 * current level and takes the calibration ends, while the settings text shows what was saved.
 * Write counts are taken only after the calibration has reached its monitor, because that
 * adjustment changes the monitor's brightness too and would spoil the count of the drag.
 */
#include <nlohmann/json.hpp>

#include "features/controls/linked_brightness/brightness_calibration.h"
#include "features/monitors/specs/vcp_codes.h"
#include "ui/home/linked_brightness_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class LinkedBrightnessTest : public UiTest {
 protected:
  LinkedBrightnessModel& linked() { return driver().session().linkedBrightness(); }

  // Throws for a model that is not in the fleet, so a mistyped name fails the test at once.
  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == model) return driver().fleet().monitor(i);
    }
    throw std::invalid_argument(model);
  }
  QString idOf(const char* model) { return driver().monitorIdNamed(model); }
};

// The default fleet: the KRE27FWM, the cloned VXE27HNB + VX27HN and the Dell follow the linked
// slider, each along its calibration; the VX34HNT runs in HDR, so its brightness is locked and
// it stays where it is; the Samsung does not answer DDC/CI and is not linked.
TEST_F(LinkedBrightnessTest, TheLinkedSliderMovesEveryUnlockedMonitorAlongItsCalibrationWithOneWriteEach) {
  AppSettings settings;
  settings.linkedBrightness = nlohmann::ordered_json{{"enabled", true}};
  start(settings);
  // The five include the locked VX34HNT. The level must be 0 or more before the calibration below
  // can be computed from it.
  ASSERT_TRUE(driver().waitUntil([&] { return linked().level() >= 0 && linked().monitors().size() == 5; }));
  QQuickItem* slider = find("linkedBrightnessSlider");
  ASSERT_NE(slider, nullptr);

  // The flag picks the end: false sets the brightness at linked 0, true the one at linked 100,
  // which is saved as atLinked100.
  linked().setCalibrationEnd(idOf("VX27HN"), false, "10");
  linked().setCalibrationEnd(idOf("VX27HN"), true, "60");
  ASSERT_TRUE(driver().waitUntil([&] { return settingsText().find(R"("atLinked100":60)") != std::string::npos; }));
  // The calibrated monitor takes its place on the line at the current level at once.
  const auto level = linked().level();
  ASSERT_TRUE(driver().waitUntil([&] { return member("VX27HN").peek(kBrightnessCode) == calibratedBrightness({10, 60}, level, 100); }))
      << "level " << level;
  const auto hdrBefore = member("VX34HNT").peek(kBrightnessCode);
  std::map<std::string, std::uint64_t> writesBefore;
  for (const char* model : {"KRE27FWM", "VXE27HNB", "VX27HN", "DELL U2720Q", "VX34HNT"}) writesBefore[model] = member(model).setCallCount();

  // Setting the property does not emit moved, so the signal is invoked by hand. The three moves
  // follow each other without a wait, as in a quick drag, and only the 80 may be written.
  for (const int value : {20, 45, 80}) {
    slider->setProperty("value", value);
    QMetaObject::invokeMethod(slider, "moved");
  }
  ASSERT_TRUE(driver().waitUntil([&] {
    return member("KRE27FWM").peek(kBrightnessCode) == 80U && member("VXE27HNB").peek(kBrightnessCode) == 80U &&
           member("VX27HN").peek(kBrightnessCode) == 50U && member("DELL U2720Q").peek(kBrightnessCode) == 80U;
  })) << "10 + (60 - 10) × 0.8 on the calibrated monitor";
  // The values can match before a surplus write arrives; the pause gives one time to show up in
  // the counts.
  driver().settle(std::chrono::milliseconds(400));
  for (const char* model : {"KRE27FWM", "VXE27HNB", "VX27HN", "DELL U2720Q"}) {
    EXPECT_EQ(member(model).setCallCount() - writesBefore[model], 1U) << model << ": a drag is one write";
  }
  EXPECT_EQ(member("VX34HNT").setCallCount(), writesBefore["VX34HNT"]);
  EXPECT_EQ(member("VX34HNT").peek(kBrightnessCode), hdrBefore);
  const auto locked = find("linkedMonitor-" + idOf("VX34HNT"))->findChild<QQuickItem*>("linkedMonitorReason");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->isVisible()) << "the locked monitor says why";
  EXPECT_EQ(linked().level(), 80);
}

TEST_F(LinkedBrightnessTest, TheSwitchShowsTheSliderAndIsKept) {
  start();
  QQuickItem* toggle = find("linkedBrightnessSwitch");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(driver().item("linkedBrightnessSlider")->isVisible(), false);
  QMetaObject::invokeMethod(toggle, "toggled", Q_ARG(bool, true));
  EXPECT_NE(find("linkedBrightnessSlider"), nullptr);
  // The match needs compact JSON with enabled as the first key of linkedBrightness.
  ASSERT_TRUE(driver().waitUntil([&] { return settingsText().find(R"("linkedBrightness":{"enabled":true)") != std::string::npos; }));
}

}  // namespace
}  // namespace dravolin
