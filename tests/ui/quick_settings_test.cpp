#include <QPointer>

#include "features/controls/quick_controls_enable_state.h"
#include "ui/adapters/home_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class QuickSettingsTest : public UiTest {
 protected:
  QuickSettingsModel& quick() { return driver().session().quickSettings(); }

  bool rowsReady() { return driver().quickSlidersReady(); }
  QVariant row(int code, const char* role) { return driver().quickRowRole(code, role); }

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

  bool showsReadyRowsOf(const std::string& model) {
    return rowsReady() && quick().monitorName() == QString::fromStdString(model);
  }

  // Writes that reached each monitor of the fleet so far.
  std::vector<std::uint64_t> writeCounts() {
    std::vector<std::uint64_t> counts;
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      counts.push_back(driver().fleet().monitor(i).setCallCount());
    }
    return counts;
  }

  // Moves the brightness slider through the view, as a drag does.
  void dragBrightnessTo(int value) {
    QQuickItem* slider = find("quickRow-16")->findChild<QQuickItem*>("slider");
    ASSERT_NE(slider, nullptr);
    slider->setProperty("value", value);
    QMetaObject::invokeMethod(slider, "moved");
  }
};

TEST_F(QuickSettingsTest, ShowsTheSelectedMonitorsValues) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  auto& primary = member("KRE27FWM");
  EXPECT_EQ(quick().monitorName(), "KRE27FWM");
  EXPECT_EQ(row(kBrightnessCode, "value").toUInt(), primary.peek(kBrightnessCode));
  EXPECT_EQ(row(kContrastCode, "value").toUInt(), primary.peek(kContrastCode));
  EXPECT_TRUE(find("quickRow-16")->isVisible());
  QQuickItem* field = find("quickRow-18")->findChild<QQuickItem*>("numberInput");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->property("text").toString().toUInt(), primary.peek(kContrastCode));
}

// The maker's models offer their input source under the sliders, as tiles: the current one
// selected, and a tap on another switches the monitor with one write.
TEST_F(QuickSettingsTest, TheInputSourceRowShowsTheCurrentInputAndSwitchesItWithOneWrite) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] {
    return rowsReady() && row(kInputSelectCode, "control").value<SettingRowsModel::Control>() ==
                              SettingRowsModel::Control::InputTiles;
  }));
  auto& primary = member("KRE27FWM");
  const auto current = primary.peek(kInputSelectCode);
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(row(kInputSelectCode, "value").toUInt(), *current);
  QQuickItem* inputRow = find("quickRow-96");
  ASSERT_NE(inputRow, nullptr);
  QQuickItem* selected = SessionDriver::itemIn(inputRow, QString("tile-%1").arg(*current));
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->property("selected").toBool());

  int other = -1;
  for (const auto& option : row(kInputSelectCode, "options").toList()) {
    if (option.toMap()["value"].toUInt() != *current) other = option.toMap()["value"].toInt();
  }
  ASSERT_GE(other, 0);
  QQuickItem* tile = SessionDriver::itemIn(inputRow, QString("tile-%1").arg(other));
  ASSERT_NE(tile, nullptr);
  const auto writesBefore = primary.setCallCount();
  QTest::mouseClick(&driver().session().view(), Qt::LeftButton, {}, sceneCentreOf(tile));
  ASSERT_TRUE(driver().waitUntil([&] { return primary.peek(kInputSelectCode) == std::uint32_t(other); }));
  driver().settle(std::chrono::milliseconds(300));
  EXPECT_EQ(primary.setCallCount() - writesBefore, 1U);
  EXPECT_TRUE(tile->property("selected").toBool());
}

TEST_F(QuickSettingsTest, AMonitorWithoutDdcCiGetsTheNoticeAndNoTraffic) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  const auto probeCalls = member("C24F390").getCallCount();  // the DDC/CI probe of the enumeration
  select("C24F390");
  ASSERT_TRUE(driver().waitUntil([&] { return quick().bodyKind() == QuickSettingsModel::BodyKind::DdcCiUnavailable; }));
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
  QQuickItem* slider = find("quickRow-16")->findChild<QQuickItem*>("slider");
  ASSERT_NE(slider, nullptr);
  const auto writesBefore = primary.setCallCount();

  const std::vector<std::vector<int>> bursts = {{10, 12, 15, 19, 24}, {40, 41, 43}, {90, 80, 66}};
  for (const auto& burst : bursts) {
    for (const int value : burst) {
      // Within one turn of the loop, so that a busy machine cannot stretch a burst past the
      // pause that ends it.
      slider->setProperty("value", value);
      QMetaObject::invokeMethod(slider, "moved");
      EXPECT_EQ(row(kBrightnessCode, "value").toInt(), value);
    }
    // The pause: the write goes out after 180 ms, then the monitor takes its time.
    ASSERT_TRUE(driver().waitUntil([&] { return primary.peek(kBrightnessCode) == std::uint32_t(burst.back()); },
                                   std::chrono::seconds(3)));
    driver().settle(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(primary.setCallCount() - writesBefore, bursts.size());
}

// The card follows the selection: each monitor's values and lock state, and a drag reaches the
// monitor shown and no other, however the previous monitor's controls were freed.
TEST_F(QuickSettingsTest, SwitchingMonitorsShowsAndWritesTheNewMonitorOnly) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return showsReadyRowsOf("KRE27FWM"); }));
  dragBrightnessTo(71);
  ASSERT_TRUE(driver().waitUntil([&] { return member("KRE27FWM").peek(kBrightnessCode) == 71u; }));

  select("VX34HNT");  // HDR is on: both sliders are locked
  ASSERT_TRUE(driver().waitUntil([&] { return quick().monitorName() == "VX34HNT"; }));
  EXPECT_FALSE(row(kBrightnessCode, "enabled").toBool());
  EXPECT_FALSE(row(kContrastCode, "enabled").toBool());

  select("VXE27HNB");
  ASSERT_TRUE(driver().waitUntil([&] { return showsReadyRowsOf("VXE27HNB"); }));
  auto& shown = member("VXE27HNB");
  EXPECT_TRUE(row(kBrightnessCode, "enabled").toBool());
  EXPECT_EQ(row(kBrightnessCode, "value").toUInt(), shown.peek(kBrightnessCode));
  EXPECT_EQ(row(kContrastCode, "value").toUInt(), shown.peek(kContrastCode));

  auto expected = writeCounts();
  dragBrightnessTo(33);
  EXPECT_EQ(row(kBrightnessCode, "value").toInt(), 33);
  ASSERT_TRUE(driver().waitUntil([&] { return shown.peek(kBrightnessCode) == 33u; }, std::chrono::seconds(3)));
  driver().settle(std::chrono::milliseconds(300));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (&driver().fleet().monitor(i) == &shown) ++expected[i];
  }
  EXPECT_EQ(writeCounts(), expected);
  EXPECT_EQ(member("KRE27FWM").peek(kBrightnessCode), 71u);
}

// A number typed for one monitor goes nowhere once the selection moves to a monitor without
// DDC/CI, even when Enter comes after the move: the previous monitor's rows have ended.
TEST_F(QuickSettingsTest, TypingForAMonitorThatWasDeselectedWritesNothing) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return showsReadyRowsOf("KRE27FWM"); }));
  const auto before = writeCounts();
  const QPointer<SettingRowsModel> rows = quick().rows();
  ASSERT_NE(rows, nullptr);

  select("C24F390");
  EXPECT_EQ(quick().rows(), nullptr);
  ASSERT_NE(rows, nullptr) << "the view lets go of the old rows later";
  rows->commitText(0, "40");
  rows->slide(1, 10);
  driver().settle(std::chrono::milliseconds(400));
  EXPECT_EQ(writeCounts(), before);
}

TEST_F(QuickSettingsTest, AnotherMonitorTakesTheFocusAwayFromTheNumberField) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return showsReadyRowsOf("KRE27FWM"); }));
  const QPointer<QQuickItem> input = find("quickRow-18")->findChild<QQuickItem*>("numberInput");
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  ASSERT_TRUE(input->hasActiveFocus());

  select("VXE27HNB");
  ASSERT_TRUE(driver().waitUntil([&] { return showsReadyRowsOf("VXE27HNB"); }));
  // The previous monitor's rows go with their field; the next monitor's field starts unfocused.
  EXPECT_TRUE(input.isNull() || !input->hasActiveFocus());
  QQuickItem* next = find("quickRow-18")->findChild<QQuickItem*>("numberInput");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->hasActiveFocus());
}

// The lock reason of a slider opens beside its icon, clear of the monitor's name it explains.
TEST_F(QuickSettingsTest, TheLockReasonLeavesTheMonitorNameVisible) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return rowsReady(); }));
  select("VX34HNT");
  ASSERT_TRUE(driver().waitUntil([&] { return !row(kBrightnessCode, "reason").toString().isEmpty(); }));
  driver().settle(std::chrono::milliseconds(300));  // the card settles after the change of body

  QQuickItem* icon = find("quickRow-16")->findChild<QQuickItem*>("reasonIcon");
  ASSERT_NE(icon, nullptr);
  auto* tip = icon->findChild<QObject*>("reasonToolTip");
  ASSERT_NE(tip, nullptr);
  QTest::mouseMove(&driver().session().view(), sceneCentreOf(icon));
  ASSERT_TRUE(driver().waitUntil([&] { return tip->property("visible").toBool(); }, std::chrono::seconds(2)));
  driver().settle(std::chrono::milliseconds(300));  // the tooltip's own fade

  const QRectF tipRect = icon->mapRectToScene(QRectF(tip->property("x").toReal(), tip->property("y").toReal(),
                                                     tip->property("width").toReal(), tip->property("height").toReal()));
  QQuickItem* name = find("quickSettingsMonitorName");
  ASSERT_NE(name, nullptr);
  const QRectF nameRect = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
  EXPECT_FALSE(tipRect.intersects(nameRect));
  EXPECT_GT(tipRect.width(), 0);
}

}  // namespace
}  // namespace dravolin
