#include <QAbstractItemModel>
#include <QPointer>

#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "ui/adapters/home_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui/osd/osd_cards_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

constexpr const char* kModels[] = {"KRE27FWM", "KRE27JDN", "VX34HNT", "VXE27HNB", "VX27HN"};

// One monitor of each of the maker's models, side by side.
SimulatedFleetConfig everyModel() {
  SimulatedFleetConfig fleet;
  std::int32_t x = 0;
  for (const char* model : kModels) {
    SimulatedMonitorConfig monitor;
    monitor.model = model;
    monitor.manufacturerId = "ORV";
    monitor.latency = SimulatedLatency{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    fleet.displays.push_back({.x = x, .y = 0, .width = 2560, .height = 1440, .refreshRate = 144,
                              .primary = x == 0, .monitors = {monitor}});
    x += 2560;
  }
  return fleet;
}

class OsdCardTest : public UiTest {
 protected:
  OsdCardsModel& cards() { return driver().session().osdCards(); }
  HomeModel& home() { return driver().session().home(); }

  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == model) return driver().fleet().monitor(i);
    }
    throw std::invalid_argument(model);
  }

  // Selects the monitor once its card is listed, and waits until its tabs are offered.
  void select(const std::string& model) {
    QString id;
    ASSERT_TRUE(driver().waitUntil(
        [&] { return !(id = driver().monitorIdNamed(QString::fromStdString(model))).isEmpty(); }));
    home().select(id);
    const auto& selected = driver().session().container().read(selectedMonitorProvider);
    ASSERT_TRUE(driver().waitUntil([&] {
      return selected.state() && selected.state()->id == id.toStdString() && !home().tabs().isEmpty();
    }));
  }

  QVariant role(SettingRowsModel& body, int item, const char* name) {
    const int role = body.roleNames().key(name);
    return body.data(body.index(item), role);
  }

  // Every row of the open tab shows a value, a failure or an action: none waits on a spinner.
  bool settled(int tab) {
    auto* body = cards().body(tab);
    return body != nullptr && cards().openTab() == tab && !body->waitingForValues();
  }

  // Opens the tab and waits until its rows are settled and its card has grown.
  void openSettled(int tab) {
    home().toggleTab(tab);
    ASSERT_TRUE(driver().waitUntil([&] { return settled(tab); }, std::chrono::seconds(30)));
    driver().settle(std::chrono::milliseconds(400));  // the card's growth
  }

  void clickItem(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(&driver().session().view(), Qt::LeftButton, {}, sceneCentreOf(target));
    driver().settle(std::chrono::milliseconds(30));
  }
};

// Each model's every tab opens from its button and every row shows the simulated monitor's
// value: continuous rows its number, choices its option.
TEST_F(OsdCardTest, EveryTabOfEveryModelShowsTheMonitorsValues) {
  start(std::nullopt, everyModel());
  int shownValues = 0;
  for (const char* model : kModels) {
    SCOPED_TRACE(model);
    select(model);
    const auto tabs = home().tabs();
    EXPECT_GE(tabs.size(), 3);
    for (const auto& entry : tabs) {
      const int tab = entry.toMap()["tab"].toInt();
      SCOPED_TRACE(tab);
      home().toggleTab(tab);
      ASSERT_TRUE(driver().waitUntil([&] { return settled(tab); }, std::chrono::seconds(30)));
      auto& body = *cards().body(tab);
      // The groups the user may open are opened, so their rows are read too.
      for (int item = 0; item < body.rowCount(); ++item) {
        if (role(body, item, "toggleable").toBool() && !role(body, item, "groupOpen").toBool()) body.toggleGroup(item);
      }
      ASSERT_TRUE(driver().waitUntil([&] { return settled(tab); }, std::chrono::seconds(30)));
      auto& monitor = member(model);
      for (int item = 0; item < body.rowCount(); ++item) {
        const auto control = role(body, item, "control").value<SettingRowsModel::Control>();
        const auto code = static_cast<std::uint8_t>(role(body, item, "code").toInt());
        SCOPED_TRACE(role(body, item, "title").toString().toStdString());
        EXPECT_NE(control, SettingRowsModel::Control::ReadFailed);
        EXPECT_NE(control, SettingRowsModel::Control::Unsupported);
        using Control = SettingRowsModel::Control;
        if (control == Control::Continuous || control == Control::Segmented || control == Control::Dropdown ||
            control == Control::InputTiles || control == Control::AimPointTiles ||
            control == Control::CounterTiles || control == Control::Language) {
          EXPECT_EQ(role(body, item, "value").toUInt(), monitor.peek(code).value_or(0));
          ++shownValues;
        }
      }
      home().toggleTab(tab);  // closes it
    }
  }
  EXPECT_GT(shownValues, 100);
}

// A card is made when its tab first opens; it still grows out of the tab's button then, and on
// every later opening, and shrinks back when the tab closes.
TEST_F(OsdCardTest, ATabsCardGrowsEachTimeItsTabOpens) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  const QString name = QString("osdCard-%1").arg(picture);
  const auto progress = [&] { return find(name)->property("progress").toDouble(); };
  EXPECT_EQ(find(name), nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    home().toggleTab(picture);
    ASSERT_TRUE(driver().waitUntil([&] { return find(name) != nullptr; }));
    EXPECT_LT(progress(), 1.0) << "opening " << opening;
    ASSERT_TRUE(driver().waitUntil([&] { return progress() == 1.0; }));
    home().toggleTab(picture);  // closes it
    ASSERT_TRUE(driver().waitUntil([&] { return progress() == 0.0; }));
  }
}

// The monitor's OSD language: the chip names the current language in its own words, the menu
// offers the others, and choosing one writes it once.
TEST_F(OsdCardTest, TheLanguageMenuWritesTheChosenLanguageOnce) {
  start();
  select("KRE27FWM");
  const int system = static_cast<int>(HomeTab::system);
  ASSERT_NO_FATAL_FAILURE(openSettled(system));
  auto& monitor = member("KRE27FWM");
  auto& body = *cards().body(system);
  int item = 0;
  while (item < body.rowCount() && role(body, item, "code").toInt() != kOsdLanguageCode) ++item;
  ASSERT_LT(item, body.rowCount());
  ASSERT_EQ(role(body, item, "control").value<SettingRowsModel::Control>(), SettingRowsModel::Control::Language);
  const auto others = role(body, item, "options").toList();
  ASSERT_FALSE(others.isEmpty());
  const auto chosen = others.first().toMap();

  click("otherLanguages");
  const auto writesBefore = monitor.setCallCount();
  click(QString("language-%1").arg(chosen["value"].toInt()));
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.peek(kOsdLanguageCode) == chosen["value"].toUInt(); }));
  driver().settle(std::chrono::milliseconds(300));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);
  EXPECT_EQ(role(body, item, "text").toString(), chosen["name"].toString());
}

TEST_F(OsdCardTest, AChipWritesOnceAndASliderBurstWritesItsLastValue) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  ASSERT_NO_FATAL_FAILURE(openSettled(picture));
  auto& monitor = member("KRE27FWM");
  auto& body = *cards().body(picture);

  // Brightness: three moves in a burst, one write of the last.
  QQuickItem* card = find(QString("osdCard-%1").arg(picture));
  QQuickItem* row = SessionDriver::itemIn(card, "continuousControl");
  ASSERT_NE(row, nullptr);
  QQuickItem* slider = SessionDriver::itemIn(row, "slider");
  const auto writesBefore = monitor.setCallCount();
  for (const int value : {20, 30, 42}) {
    slider->setProperty("value", value);
    QMetaObject::invokeMethod(slider, "moved");
  }
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.setCallCount() == writesBefore + 1; }));
  driver().settle(std::chrono::milliseconds(400));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);
  EXPECT_EQ(monitor.peek(kBrightnessCode), 42U);

  // A chip of a choice row: one write of its value.
  QQuickItem* chips = SessionDriver::itemIn(card, "segmentedOptions");
  ASSERT_NE(chips, nullptr);
  QQuickItem* unselected = nullptr;
  for (auto* chip : chips->childItems()) {
    if (chip->objectName().startsWith("chip-") && !chip->property("selected").toBool()) unselected = chip;
  }
  ASSERT_NE(unselected, nullptr);
  const auto chipValue = static_cast<std::uint32_t>(unselected->objectName().mid(5).toInt());
  QQuickItem* chipRow = chips;
  while (chipRow != nullptr && chipRow->objectName() != "vcpEntryRow") chipRow = chipRow->parentItem();
  ASSERT_NE(chipRow, nullptr);
  const auto chipCode = static_cast<std::uint8_t>(role(body, chipRow->property("item").toInt(), "code").toInt());
  const auto before = monitor.setCallCount();
  clickItem(unselected);
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.setCallCount() > before; }));
  driver().settle(std::chrono::milliseconds(300));
  EXPECT_EQ(monitor.setCallCount(), before + 1);
  EXPECT_EQ(monitor.peek(chipCode), chipValue);
}

// A locked row shows its caption and the reason, not its control, and unlocks as soon as the
// setting that locks it changes: on the VX34HNT the sniper scope holds the aim point.
TEST_F(OsdCardTest, ALockedRowShowsItsReasonAndUnlocksLive) {
  constexpr int kSniperScopeCode = 0xF1;
  start();
  select("VX34HNT");
  const int gaming = static_cast<int>(HomeTab::gaming);
  home().toggleTab(gaming);
  ASSERT_TRUE(driver().waitUntil([&] { return settled(gaming); }, std::chrono::seconds(30)));
  auto& body = *cards().body(gaming);
  const auto itemOf = [&](int code) {
    int item = 0;
    while (item < body.rowCount() && role(body, item, "code").toInt() != code) ++item;
    return item;
  };
  const int aimPoint = itemOf(kAimPointCode);
  const int sniperScope = itemOf(kSniperScopeCode);
  ASSERT_LT(aimPoint, body.rowCount());
  ASSERT_LT(sniperScope, body.rowCount());
  QQuickItem* card = find(QString("osdCard-%1").arg(gaming));
  // Whether the aim point's row shows the view named `objectName`.
  const auto shows = [&](const char* objectName) {
    for (QQuickItem* row : SessionDriver::itemsIn(card, "vcpEntryRow")) {
      if (row->property("item").toInt() != aimPoint) continue;
      QQuickItem* found = SessionDriver::itemIn(row, objectName);
      return found != nullptr && found->isVisible();
    }
    return false;
  };

  body.choose(sniperScope, 1);
  ASSERT_TRUE(driver().waitUntil([&] { return shows("reasonIcon") && !shows("aimPointTiles"); }));
  EXPECT_FALSE(role(body, aimPoint, "enabled").toBool());
  EXPECT_FALSE(role(body, aimPoint, "reason").toString().isEmpty());

  body.choose(sniperScope, 0);
  ASSERT_TRUE(driver().waitUntil([&] { return shows("aimPointTiles") && !shows("reasonIcon"); }));
  EXPECT_TRUE(role(body, aimPoint, "enabled").toBool());
}

// A refresh brings a new record of the same monitor: the open card takes it, so the picture
// tab's HDR lock follows the output's HDR state without the tab being opened again.
TEST_F(OsdCardTest, AnOpenCardFollowsTheNewRecordOfItsMonitor) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  ASSERT_NO_FATAL_FAILURE(openSettled(picture));
  auto* body = cards().body(picture);
  int brightness = 0;
  while (brightness < body->rowCount() && role(*body, brightness, "code").toInt() != kBrightnessCode) ++brightness;
  ASSERT_LT(brightness, body->rowCount());
  // Whether the card on screen shows the brightness row's lock.
  const auto showsLock = [&] {
    QQuickItem* card = driver().item(QString("osdCard-%1").arg(picture));
    if (card == nullptr || !card->isVisible()) return false;
    for (QQuickItem* row : SessionDriver::itemsIn(card, "vcpEntryRow")) {
      if (row->property("item").toInt() != brightness) continue;
      QQuickItem* reason = SessionDriver::itemIn(row, "reasonIcon");
      return reason != nullptr && reason->isVisible();
    }
    return false;
  };
  ASSERT_TRUE(role(*body, brightness, "enabled").toBool());
  auto& monitors = driver().session().container().read(monitorsProvider);

  for (const bool hdr : {true, false}) {
    SCOPED_TRACE(hdr ? "HDR switched on" : "HDR switched off");
    member("KRE27FWM").setOutputHdr(hdr);
    (void)monitors.refresh();
    ASSERT_TRUE(driver().waitUntil([&] {
      return role(*body, brightness, "reason").toString() == (hdr ? "Locked while Windows HDR is enabled" : "");
    }));
    EXPECT_EQ(role(*body, brightness, "enabled").toBool(), !hdr);
    ASSERT_TRUE(driver().waitUntil([&] { return showsLock() == hdr; }));
    EXPECT_EQ(cards().openTab(), picture);
    EXPECT_EQ(cards().body(picture), body) << "the same body, not one made anew";
  }
}

TEST_F(OsdCardTest, AResetAsksFirstAndReadsTheTabAgainAfterConfirming) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  ASSERT_NO_FATAL_FAILURE(openSettled(picture));
  auto& monitor = member("KRE27FWM");
  QQuickItem* card = find(QString("osdCard-%1").arg(picture));
  // The reset is the last row, scrolled into view; another monitor's card lies behind it.
  QMetaObject::invokeMethod(SessionDriver::itemIn(card, "categoryBody"), "positionViewAtEnd");
  driver().settle(std::chrono::milliseconds(200));
  QQuickItem* reset = SessionDriver::itemIn(card, "action-1");
  ASSERT_NE(reset, nullptr);
  QPointer<QObject> dialog = card->findChild<QObject*>("osdConfirmDialog");
  ASSERT_NE(dialog, nullptr);

  auto& window = driver().session().view();
  const auto before = monitor.setCallCount();
  clickItem(reset);
  EXPECT_EQ(cards().openTab(), picture);  // the click stayed with the card
  ASSERT_TRUE(driver().waitUntil([&] { return dialog->property("visible").toBool(); }));
  EXPECT_EQ(dialog->property("title").toString(), "Reset Picture");
  QTest::keyClick(&window, Qt::Key_Escape);  // cancels
  ASSERT_TRUE(driver().waitUntil([&] { return !dialog->property("visible").toBool(); }));
  driver().settle(std::chrono::milliseconds(300));
  EXPECT_EQ(monitor.setCallCount(), before);
  EXPECT_EQ(cards().openTab(), picture) << "Escape closed the dialog, not the card";

  const auto readsBefore = monitor.getCallCount();
  clickItem(reset);
  ASSERT_TRUE(driver().waitUntil([&] { return dialog->property("visible").toBool(); }));
  QTest::keyClick(&window, Qt::Key_Return);  // the focused button: Confirm
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.setCallCount() == before + 1; }));
  EXPECT_FALSE(dialog->property("visible").toBool());
  // After the picture tab's 4 s the rows read their values again.
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.getCallCount() > readsBefore + 3; }, std::chrono::seconds(10)));
  ASSERT_TRUE(driver().waitUntil([&] { return settled(picture); }, std::chrono::seconds(30)));
}

// A number typed into a row's field is committed by a press anywhere outside the field, as by
// Enter: written once. Escape gives the typing up.
TEST_F(OsdCardTest, ATypedNumberIsWrittenOnceWhenThePressLandsOutsideTheField) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  ASSERT_NO_FATAL_FAILURE(openSettled(picture));
  auto& monitor = member("KRE27FWM");
  auto& window = driver().session().view();
  QQuickItem* card = find(QString("osdCard-%1").arg(picture));
  QQuickItem* input = SessionDriver::itemIn(SessionDriver::itemIn(card, "continuousControl"), "numberInput");
  ASSERT_NE(input, nullptr);  // the first slider row: brightness
  const auto typeInto = [&](const char* digits) {
    clickItem(input);
    ASSERT_TRUE(input->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    for (const char* digit = digits; *digit != 0; ++digit) QTest::keyClick(&window, *digit);
  };
  ASSERT_NE(monitor.peek(kBrightnessCode), 37U);
  const auto writesBefore = monitor.setCallCount();

  ASSERT_NO_FATAL_FAILURE(typeInto("37"));
  driver().settle(std::chrono::milliseconds(400));
  EXPECT_EQ(monitor.setCallCount(), writesBefore) << "nothing is written while typing";
  clickItem(find("osdCardTitle"));  // the card's background
  EXPECT_FALSE(input->hasActiveFocus());
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.peek(kBrightnessCode) == 37U; }));
  driver().settle(std::chrono::milliseconds(400));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);

  ASSERT_NO_FATAL_FAILURE(typeInto("12"));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(input->hasActiveFocus());
  EXPECT_EQ(input->property("text").toString(), "37");
  driver().settle(std::chrono::milliseconds(400));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);
  EXPECT_EQ(cards().openTab(), picture);
}

TEST_F(OsdCardTest, ClosingMidReadLeavesNothingLoading) {
  start();
  select("KRE27FWM");
  const int picture = static_cast<int>(HomeTab::picture);
  home().toggleTab(picture);
  driver().settle(std::chrono::milliseconds(150));  // some reads sent, most still queued
  cards().close();
  driver().settle(std::chrono::milliseconds(1500));
  const auto& cache = driver().session().container().read(vcpCacheProvider);
  for (const auto& [key, entry] : *cache.state()) EXPECT_FALSE(entry.loading) << key;
  EXPECT_EQ(cards().body(picture), nullptr);  // let go once the card closed
}

TEST_F(OsdCardTest, AMonitorWithoutDdcCiOffersNoTabs) {
  start();
  home().select(driver().monitorIdNamed("C24F390"));
  driver().settle(std::chrono::milliseconds(200));
  EXPECT_TRUE(home().tabs().isEmpty());
}

}  // namespace
}  // namespace dravolin
