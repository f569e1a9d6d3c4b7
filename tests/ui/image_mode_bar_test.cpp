#include <QQuickItem>

#include "features/monitors/specs/vcp_codes.h"
#include "ui/adapters/home_model.h"
#include "ui/home/image_mode_bar_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui/osd/osd_cards_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

const QStringList kSdrPresets{"Standard", "FPS Game", "RTS Game", "MOBA Game", "Movie",
                              "Internet", "sRGB",     "ECO",      "User"};
const QStringList kHdrPresets{"HDR400 True Black", "HDR400 Movie", "HDR400 Game"};

// A KRE27FWM alone, in Windows HDR.
SimulatedFleetConfig hdrKre27fwm() {
  SimulatedMonitorConfig monitor;
  monitor.model = "KRE27FWM";
  monitor.manufacturerId = "ORV";
  monitor.hdr = true;
  SimulatedFleetConfig fleet;
  fleet.displays.push_back({.x = 0, .y = 0, .width = 2560, .height = 1440, .refreshRate = 144, .primary = true,
                            .monitors = {monitor}});
  return fleet;
}

class ImageModeBarTest : public UiTest {
 protected:
  HomeModel& home() { return driver().session().home(); }
  ImageModeBarModel* bar() { return home().imageModeBar(); }

  SimulatedMonitor& member(const std::string& model) {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == model) return driver().fleet().monitor(i);
    }
    throw std::invalid_argument(model);
  }

  bool showsPresets() { return bar() != nullptr && bar()->state() == ImageModeBarModel::State::Presets; }
  QStringList labels() {
    QStringList shown;
    for (const auto& option : bar()->options()) shown << option.toMap()["label"].toString();
    return shown;
  }
  QVariantMap option(const QString& field, const QVariant& value) {
    for (const auto& option : bar()->options()) {
      if (option.toMap()[field] == value) return option.toMap();
    }
    return {};
  }
  QString selectedLabel() { return option("id", bar()->selectedId())["label"].toString(); }

  // The value a list of setting rows shows for `code`; none while it loads or has no such row.
  static std::optional<std::uint32_t> shownValue(SettingRowsModel* rows, int code) {
    if (rows == nullptr) return std::nullopt;
    const auto roles = rows->roleNames();
    for (int item = 0; item < rows->rowCount(); ++item) {
      const auto at = rows->index(item);
      if (rows->data(at, roles.key("kind")).value<SettingRowsModel::ItemKind>() != SettingRowsModel::ItemKind::Row ||
          rows->data(at, roles.key("code")).toInt() != code) {
        continue;
      }
      if (rows->data(at, roles.key("control")).value<SettingRowsModel::Control>() !=
          SettingRowsModel::Control::Continuous) {
        return std::nullopt;
      }
      return rows->data(at, roles.key("value")).toUInt();
    }
    return std::nullopt;
  }
  std::optional<std::uint32_t> quickValue(int code) {
    return shownValue(driver().session().quickSettings().rows(), code);
  }

  void clickItem(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(&driver().session().view(), Qt::LeftButton, {}, sceneCentreOf(target));
  }
};

// The primary KRE27FWM runs SDR: its SDR presets, the monitor's own selected. Picking Movie
// writes it once, and the picture values it brings show after the monitor has switched.
TEST_F(ImageModeBarTest, PickingAPresetWritesItOnceAndTheScreensReadItsValues) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return showsPresets() && quickValue(kBrightnessCode).has_value(); }));
  auto& monitor = member("KRE27FWM");
  EXPECT_EQ(labels(), kSdrPresets);
  EXPECT_EQ(option("id", bar()->selectedId())["value"].toUInt(), monitor.peek(kVcpImageModeCode));
  EXPECT_TRUE(find("imageModeBar")->isVisible());

  const auto movie = option("label", "Movie");
  const auto brightnessBefore = monitor.peek(kBrightnessCode);
  const auto writesBefore = monitor.setCallCount();
  clickItem(find("imageModePresets_" + movie["id"].toString()));
  EXPECT_EQ(bar()->selectedId(), movie["id"].toString());  // shown at once
  EXPECT_FALSE(quickValue(kBrightnessCode).has_value());   // read again once the monitor has switched

  ASSERT_TRUE(driver().waitUntil([&] { return quickValue(kBrightnessCode) && quickValue(kContrastCode); }));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);
  EXPECT_EQ(monitor.peek(kVcpImageModeCode), movie["value"].toUInt());
  EXPECT_NE(monitor.peek(kBrightnessCode), brightnessBefore);  // Movie has a brightness of its own
  EXPECT_EQ(quickValue(kBrightnessCode), monitor.peek(kBrightnessCode));
  EXPECT_EQ(quickValue(kContrastCode), monitor.peek(kContrastCode));

  // The picture tab opened afterwards shows the new values too.
  const int picture = static_cast<int>(HomeTab::picture);
  home().toggleTab(picture);
  auto& cards = driver().session().osdCards();
  ASSERT_TRUE(driver().waitUntil([&] { return shownValue(cards.body(picture), kBrightnessCode).has_value(); }));
  EXPECT_EQ(shownValue(cards.body(picture), kBrightnessCode), monitor.peek(kBrightnessCode));
  EXPECT_EQ(monitor.setCallCount(), writesBefore + 1);
}

// In Windows HDR the bar offers the HDR presets; with a picture-in-picture on, the monitor
// leaves HDR and the SDR presets come back (after the monitor list is read again).
TEST_F(ImageModeBarTest, HdrOffersTheHdrPresetsUntilPipIsOn) {
  start(std::nullopt, hdrKre27fwm());
  ASSERT_TRUE(driver().waitUntil([&] { return showsPresets(); }));
  auto& monitor = member("KRE27FWM");
  EXPECT_EQ(labels(), kHdrPresets);
  EXPECT_EQ(option("id", bar()->selectedId())["value"].toUInt(), monitor.peek(kVcpImageModeCode));

  ASSERT_TRUE(monitor.setVcp(kPipPbpModeCode, kPipPbpModePip));
  const QPointer<ImageModeBarModel> before = bar();
  home().refresh();
  ASSERT_TRUE(driver().waitUntil([&] { return bar() != before && showsPresets(); }));
  EXPECT_EQ(labels(), kSdrPresets);
  EXPECT_EQ(selectedLabel(), "Standard");  // the monitor still reports its HDR preset
}

TEST_F(ImageModeBarTest, AMonitorWithoutDdcCiShowsNoBar) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return showsPresets(); }));
  home().select(driver().monitorIdNamed("C24F390"));
  ASSERT_TRUE(driver().waitUntil([&] { return bar() == nullptr; }));
  driver().settle(std::chrono::milliseconds(100));
  EXPECT_FALSE(driver().item("imageModeBar")->isVisible());
}

}  // namespace
}  // namespace dravolin
