#include "features/controls/quick_controls_enable_state.h"
#include "ui/adapters/home_model.h"
#include "ui/adapters/quick_settings_model.h"
#include "ui/adapters/slider_row_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class QuickSettingsTest : public UiTest {
 protected:
  QuickSettingsModel& quick() { return driver().session().quickSettings(); }

  bool rowsReady() {
    return quick().bodyKind() == "controls" && quick().brightness()->phase() == "ready" &&
           quick().contrast()->phase() == "ready";
  }

  // The fleet member of the monitor named `model`.
  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == model) return driver().fleet().monitor(i);
    }
    throw std::invalid_argument(model);
  }

  void select(const std::string& model) {
    driver().session().home().select(driver().monitorIdNamed(QString::fromStdString(model)));
  }
};

TEST_F(QuickSettingsTest, ShowsTheSelectedMonitorsValues) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  auto& primary = member("KRE27FWM");
  EXPECT_EQ(quick().monitorName(), "KRE27FWM");
  EXPECT_EQ(quick().brightness()->text().toUInt(), primary.peek(kBrightnessCode));
  EXPECT_EQ(quick().contrast()->text().toUInt(), primary.peek(kContrastCode));
  EXPECT_TRUE(find("brightnessRow")->isVisible());
}

TEST_F(QuickSettingsTest, AMonitorWithoutDdcCiGetsTheNoticeAndNoTraffic) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  const auto probeCalls = member("C24F390").getCallCount();  // the DDC/CI probe of the enumeration
  select("C24F390");
  ASSERT_TRUE(driver().waitUntil([&] { return quick().bodyKind() == "ddcCiUnavailable"; }));
  EXPECT_NE(find("ddcCiNotice"), nullptr);
  EXPECT_EQ(quick().notice()["reasons"].toList().size(), 4);
  driver().settle(std::chrono::milliseconds(300));
  EXPECT_EQ(member("C24F390").getCallCount(), probeCalls);
}

TEST_F(QuickSettingsTest, MinimizingHidesTheCardUntilTheRailBringsItBack) {
  start();
  click("quickSettingsMinimize");
  EXPECT_FALSE(quick().visible());
  ASSERT_TRUE(driver().waitUntil([&] { return !driver().item("quickSettingsCard")->isVisible(); }));
  EXPECT_FALSE(driver().session().home().quickSettingsActive());

  click("quickSettingsRailButton");
  EXPECT_TRUE(quick().visible());
  EXPECT_TRUE(driver().session().home().quickSettingsActive());
}

// Dragging the slider through the view: the cache follows every step, the monitor gets one
// write per pause of 180 ms, always the last value.
TEST_F(QuickSettingsTest, DraggingWritesOncePerPause) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  auto& primary = member("KRE27FWM");
  QQuickItem* slider = find("brightnessRow")->findChild<QQuickItem*>("slider");
  ASSERT_NE(slider, nullptr);
  const auto writesBefore = primary.setCallCount();

  const std::vector<std::vector<int>> bursts = {{10, 12, 15, 19, 24}, {40, 41, 43}, {90, 80, 66}};
  for (const auto& burst : bursts) {
    for (const int value : burst) {
      slider->setProperty("value", value);
      QMetaObject::invokeMethod(slider, "moved");
      driver().settle(std::chrono::milliseconds(20));
      EXPECT_EQ(quick().brightness()->thumbValue(), value);
    }
    // The pause: the write goes out after 180 ms, then the monitor takes its time.
    ASSERT_TRUE(driver().waitUntil([&] { return primary.peek(kBrightnessCode) == std::uint32_t(burst.back()); },
                                   std::chrono::seconds(3)));
    driver().settle(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(primary.setCallCount() - writesBefore, bursts.size());
}

}  // namespace
}  // namespace dravolin
