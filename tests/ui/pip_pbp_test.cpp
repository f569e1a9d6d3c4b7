#include <QQuickItem>
#include <cmath>

#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/vcp_codes.h"
#include "ui/adapters/home_model.h"
#include "ui/osd/osd_cards_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

// The PIP/PBP tab of the default fleet's monitors: the diagram above the rows follows what
// the rows set, and its swap button swaps the monitor's pictures.
class PipPbpTest : public UiTest {
 protected:
  static constexpr int kTab = static_cast<int>(HomeTab::pipPbp);

  OsdCardsModel& cards() { return driver().session().osdCards(); }
  PipPbpVisualizationModel& diagram() { return *cards().visualization(kTab); }
  SettingRowsModel& body() { return *cards().body(kTab); }

  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == model) return driver().fleet().monitor(i);
    }
    throw std::invalid_argument(model);
  }

  // Opens the tab of `model` and waits until its rows and the diagram's main input show values.
  void open(const std::string& model) {
    auto& home = driver().session().home();
    QString id;
    ASSERT_TRUE(driver().waitUntil([&] {
      id = driver().monitorIdNamed(QString::fromStdString(model));
      return !id.isEmpty();
    }));
    home.select(id);
    const auto& selected = driver().session().container().read(selectedMonitorProvider);
    ASSERT_TRUE(driver().waitUntil([&] { return selected.state() && selected.state()->id == id.toStdString(); }));
    ASSERT_TRUE(driver().waitUntil([&] { return !home.tabs().isEmpty(); }));
    home.toggleTab(kTab);
    ASSERT_TRUE(driver().waitUntil([&] {
      if (cards().visualization(kTab) == nullptr || cards().body(kTab) == nullptr) return false;
      return !body().waitingForValues() && diagram().mainLabel() != "\u2014";
    }, std::chrono::seconds(30)));
    driver().settle(std::chrono::milliseconds(400));  // the card's growth
    card_ = find(QString("osdCard-%1").arg(kTab));
    ASSERT_NE(card_, nullptr);
  }

  QVariant role(int item, const char* name) { return body().data(body().index(item), body().roleNames().key(name)); }
  int itemOf(int code) {
    for (int item = 0; item < body().rowCount(); ++item) {
      if (role(item, "kind").value<SettingRowsModel::ItemKind>() == SettingRowsModel::ItemKind::Row &&
          role(item, "code").toInt() == code) {
        return item;
      }
    }
    return -1;
  }

  QQuickItem* view(const char* objectName) { return SessionDriver::itemIn(card_, objectName); }
  bool shown(const char* objectName) {
    const QQuickItem* item = view(objectName);
    return item != nullptr && item->isVisible();
  }
  // The view's rectangle in the screen diagram's coordinates.
  QRectF inScreen(const char* objectName) {
    QQuickItem* item = view(objectName);
    return item->mapRectToItem(view("screenDiagram"), QRectF(0, 0, item->width(), item->height()));
  }

  void choose(int code, int value) {
    body().choose(itemOf(code), value);
    driver().settle(std::chrono::milliseconds(100));
  }
  void clickSwap() {
    QQuickItem* swap = view("pipPbpSwap");
    ASSERT_NE(swap, nullptr);
    QTest::mouseClick(&driver().session().view(), Qt::LeftButton, {}, sceneCentreOf(swap));
    driver().settle(std::chrono::milliseconds(30));
  }
  QStringList infoTexts() {
    QStringList texts;
    for (const auto& row : diagram().infoRows()) texts << row.toMap()["text"].toString();
    return texts;
  }

  QQuickItem* card_ = nullptr;
};

TEST_F(PipPbpTest, OffShowsTheMainInputAloneAndCannotSwap) {
  start();
  open("KRE27FWM");
  auto& monitor = member("KRE27FWM");
  EXPECT_TRUE(shown("mainLabel"));
  EXPECT_EQ(view("mainLabel")->property("text").toString(), "DP-1");
  EXPECT_FALSE(shown("pipWindow"));
  EXPECT_FALSE(shown("pbpSubWindow"));
  EXPECT_FALSE(shown("pipPbpInfoPanel"));
  EXPECT_TRUE(shown("pipPbpSwap"));
  EXPECT_EQ(diagram().swapToolTip(), "Display Switch");
  const auto writes = monitor.setCallCount();
  clickSwap();
  driver().settle(std::chrono::milliseconds(200));
  EXPECT_EQ(monitor.setCallCount(), writes);

  // The display switch is no row; the KVM row closes the list in its frame.
  EXPECT_EQ(itemOf(kDisplaySwitchCode), -1);
  ASSERT_EQ(itemOf(kKvmCode), body().rowCount() - 1);
  EXPECT_TRUE(role(itemOf(kKvmCode), "framed").toBool());
  EXPECT_FALSE(role(itemOf(kPipPbpModeCode), "framed").toBool());
}

// The window starts small at the left top (the monitor's 0xEC is 0), then moves and grows as
// the rows change location and size; the main input sits in the opposite corner.
TEST_F(PipPbpTest, PipWindowFollowsLocationAndSizeFromTheRows) {
  start();
  open("KRE27FWM");
  choose(kPipPbpModeCode, kPipPbpModePip);
  ASSERT_TRUE(driver().waitUntil([&] { return shown("pipWindow"); }));
  const QRectF screen = view("screenDiagram")->boundingRect();
  const auto expectWindow = [&](double share, bool right, bool bottom) {
    const QRectF window = inScreen("pipWindow");
    const double side = std::sqrt(share);
    EXPECT_NEAR(window.width(), screen.width() * side, 0.5);
    EXPECT_NEAR(window.height(), screen.height() * side, 0.5);
    EXPECT_NEAR(right ? screen.width() - window.right() : window.left(), 6, 0.5);
    EXPECT_NEAR(bottom ? screen.height() - window.bottom() : window.top(), 6, 0.5);
    const QRectF label = inScreen("pipMainLabel");
    EXPECT_EQ(label.center().x() > screen.width() / 2, !right);
    EXPECT_EQ(label.center().y() > screen.height() / 2, !bottom);
  };
  expectWindow(0.0625, false, false);
  EXPECT_EQ(view("pipSubLabel")->property("text").toString(), "HDMI-1");

  const int layout = itemOf(kPipPbpLayoutCode);
  body().chooseSubField(layout, 1, 2);  // left bottom
  body().chooseSubField(layout, 0, 1);  // medium
  driver().settle(std::chrono::milliseconds(100));
  expectWindow(0.15, false, true);
  body().chooseSubField(layout, 1, 4);  // right bottom
  body().chooseSubField(layout, 0, 2);  // large
  driver().settle(std::chrono::milliseconds(100));
  expectWindow(0.25, true, true);
  ASSERT_TRUE(driver().waitUntil([&] { return member("KRE27FWM").peek(kPipPbpLayoutCode) == 0x42U; }));
}

TEST_F(PipPbpTest, PbpSplitsTheScreenAndTheInfoPanelNamesTheKvmPortOnlyWhenChosen) {
  start();
  open("KRE27FWM");
  choose(kPipPbpModeCode, kPipPbpModePbp);
  ASSERT_TRUE(driver().waitUntil([&] { return shown("pbpSubWindow"); }));
  EXPECT_FALSE(shown("pipWindow"));
  const QRectF screen = view("screenDiagram")->boundingRect();
  EXPECT_NEAR(inScreen("pbpSubWindow").left(), screen.width() / 2, 0.5);
  EXPECT_EQ(view("pbpMainLabel")->property("text").toString(), "DP-1");
  EXPECT_EQ(view("pbpSubLabel")->property("text").toString(), "HDMI-1");
  EXPECT_TRUE(shown("pipPbpInfoPanel"));

  // KVM on "Auto": the mode and the sound's input only. The KVM port is chosen once the
  // second picture comes from Type-C.
  EXPECT_EQ(infoTexts(), (QStringList{"PBP On", "HDMI-1"}));
  EXPECT_EQ(SessionDriver::itemsIn(card_, "infoRow").size(), 2);
  choose(kPipPbpSourceCode, 21);
  EXPECT_EQ(view("pbpSubLabel")->property("text").toString(), "Type-C");
  choose(kKvmCode, 2);
  EXPECT_EQ(infoTexts(), (QStringList{"PBP On", "HDMI-1", "USB-C"}));
  ASSERT_TRUE(driver().waitUntil([&] { return SessionDriver::itemsIn(card_, "infoRow").size() == 3; }));
}

// A tap sends the display switch once; two seconds later every value is read again, and the
// diagram shows the swapped inputs.
TEST_F(PipPbpTest, SwapSwapsThePicturesAndReadsEverythingAgainAfterTwoSeconds) {
  start();
  open("KRE27FWM");
  auto& monitor = member("KRE27FWM");
  choose(kPipPbpModeCode, kPipPbpModePip);
  ASSERT_TRUE(driver().waitUntil([&] { return diagram().swapEnabled() && monitor.peek(kPipPbpModeCode) == 1U; }));
  const auto writes = monitor.setCallCount();
  const auto reads = monitor.getCallCount();
  clickSwap();
  ASSERT_TRUE(driver().waitUntil([&] { return monitor.setCallCount() == writes + 1; }));
  EXPECT_EQ(monitor.peek(kInputSelectCode), 17U);
  EXPECT_EQ(monitor.peek(kPipPbpSourceCode), 15U);
  driver().settle(std::chrono::milliseconds(1500));
  EXPECT_EQ(monitor.getCallCount(), reads);  // nothing read before the monitor has settled
  EXPECT_EQ(diagram().mainLabel(), "DP-1");

  ASSERT_TRUE(driver().waitUntil([&] { return diagram().mainLabel() == "HDMI-1" && diagram().subLabel() == "DP-1"; },
                                 std::chrono::seconds(5)));
  EXPECT_GE(monitor.getCallCount(), reads + 5);
  EXPECT_EQ(monitor.setCallCount(), writes + 1);
}

// The ultrawide runs Windows HDR: turning PIP on there brings the advisory above the rows.
TEST_F(PipPbpTest, HdrAdvisoryShowsWhilePipRunsOnAnHdrMonitor) {
  start();
  open("VX34HNT");
  EXPECT_FALSE(diagram().hdrAdvisory());
  EXPECT_FALSE(shown("hdrSdrAdvisory"));
  choose(kPipPbpModeCode, kPipPbpModePip);
  ASSERT_TRUE(driver().waitUntil([&] { return shown("hdrSdrAdvisory"); }));
  QQuickItem* list = view("categoryBody");
  ASSERT_NE(list, nullptr);
  EXPECT_LT(view("hdrSdrAdvisory")->mapRectToItem(list, QRectF(0, 0, 1, 1)).top(),
            SessionDriver::itemIn(list, "vcpEntryRow")->mapRectToItem(list, QRectF(0, 0, 1, 1)).top());
  choose(kPipPbpModeCode, 0);
  ASSERT_TRUE(driver().waitUntil([&] { return !shown("hdrSdrAdvisory"); }));
}

}  // namespace
}  // namespace dravolin
