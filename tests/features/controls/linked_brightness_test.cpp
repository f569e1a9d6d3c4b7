#include "features/controls/linked_brightness/linked_brightness_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/settings/atomic_file.h"
#include "features/controls/linked_brightness/brightness_calibration.h"
#include "features/controls/linked_brightness/linked_brightness_settings.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor.h"
#include "quick_controls_fixture.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::monitorOf;
using Write = fakes::FakeVcpService::Write;

TEST(BrightnessCalibration, MapsTheLinkedLevelOntoEachMonitorsLineAndBack) {
  struct Case {
    BrightnessCalibration calibration;
    int level;
    std::uint32_t maximum;
    std::uint32_t brightness;
  };
  for (const auto& [calibration, level, maximum, brightness] : std::initializer_list<Case>{
           {{0, 100}, 57, 100, 57},
           {{20, 80}, 50, 100, 50},
           {{20, 80}, 0, 100, 20},
           {{20, 80}, 100, 100, 80},
           {{10, 15}, 50, 100, 13},   // 12.5 rounds away from zero
           {{90, 30}, 25, 100, 75},   // reversed ends
           {{0, 100}, 100, 60, 60},   // never above what the monitor reports as its maximum
           {{-5, 140}, 100, 100, 100},  // ends out of range are pulled in
           {{0, 100}, 130, 100, 100},
       }) {
    EXPECT_EQ(calibratedBrightness(calibration, level, maximum), brightness)
        << calibration.atLinked0 << ".." << calibration.atLinked100 << " at " << level;
  }
  EXPECT_EQ(linkedLevelOf({20, 80}, 50), 50);
  EXPECT_EQ(linkedLevelOf({90, 30}, 75), 25);
  EXPECT_EQ(linkedLevelOf({20, 80}, 5), 0) << "below the line's start";
  EXPECT_EQ(linkedLevelOf({40, 40}, 40), std::nullopt) << "a flat line stands for no level";
}

TEST(LinkedBrightnessSettings, KeepsWhatItDoesNotUnderstand) {
  const auto stored = Json::parse(R"({"enabled":true,"future":[1],"monitors":{)"
                                  R"("a":{"atLinked0":10,"atLinked100":90,"curve":"log"},)"
                                  R"("b":{"atLinked0":"low"},"c":7}})");
  auto settings = LinkedBrightnessSettings::fromJson(stored);
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.calibrationOf("a"), (BrightnessCalibration{10, 90}));
  EXPECT_EQ(settings.calibrationOf("b"), BrightnessCalibration{}) << "an unreadable entry gives the defaults";
  EXPECT_EQ(settings.calibrations.count("b"), 0U);

  settings.calibrations["a"] = {5, 95};
  settings.enabled = false;
  EXPECT_EQ(settings.toJson(stored).dump(),
            R"({"enabled":false,"future":[1],"monitors":{"a":{"atLinked0":5,"atLinked100":95,"curve":"log"},)"
            R"("b":{"atLinked0":"low"},"c":7}})");
  EXPECT_EQ(LinkedBrightnessSettings::fromJson(Json("on")), LinkedBrightnessSettings{});
  EXPECT_EQ(LinkedBrightnessSettings{}.toJson(Json::object()).dump(), R"({"enabled":false,"monitors":{}})");
}

class LinkedBrightnessControllerTest : public ::testing::Test, protected testing::VcpStack {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("dravolin-linked-" + std::to_string(std::random_device{}()));
    monitors = MonitorsController::create(loop, monitorService, displayEvents);
    selected = std::make_unique<SelectedMonitor>(*monitors, selectedId);
  }
  void TearDown() override {
    linked.reset();
    loop.runPending();
    fs::remove_all(root);
  }
  static std::vector<Monitor> defaultFleet() {
    auto samsung = monitorOf("mon-sam", "C24F390");
    samsung.ddcCiSupported = false;
    return {monitorOf("mon-kre", "KRE27FWM"), monitorOf("mon-dell", "DELL U2720Q"), samsung};
  }
  // Starts the controller over a settings file holding `linkedBrightness`.
  void start(const Json& stored, std::vector<Monitor> fleet = defaultFleet()) {
    AppSettings initial;
    initial.linkedBrightness = stored;
    (void)repository.save(initial);
    loop.runPending();
    linked = std::make_unique<LinkedBrightnessController>(loop, *monitors, *selected, specs, cache, service, repository);
    monitorService.succeed(0, std::move(fleet));
    loop.runPending();
  }
  void answerBrightness(const std::string& id, std::uint32_t value) {
    for (auto& read : service->reads) {
      if (read.monitor.id == id && read.code == 0x10 && !read.promise.isSettled()) {
        read.promise.resolve(VcpReadResult{value, 100, true, std::nullopt});
      }
    }
    loop.runPending();
  }
  Json storedLinked() const { return Json::parse(readWholeFile(root / "settings.json"))["linkedBrightness"]; }

  fs::path root;
  fakes::FakeMonitorService monitorService{loop};
  DisplayEventsService displayEvents;
  std::shared_ptr<MonitorsController> monitors;
  SelectedMonitorIdController selectedId;
  std::unique_ptr<SelectedMonitor> selected;
  EffectiveVcpSpecFamily specs;
  SettingsRepository repository{loop, [this] { return root; }};
  std::unique_ptr<LinkedBrightnessController> linked;
};

TEST_F(LinkedBrightnessControllerTest, ADragMovesEveryDdcCiMonitorAlongItsCalibrationWithFewWrites) {
  start(Json::parse(R"({"enabled":true,"monitors":{"mon-dell":{"atLinked0":20,"atLinked100":60}}})"));
  loop.renderFrame();
  EXPECT_EQ(service->readCount(0x10), 2U) << "both monitors that answer DDC/CI are read, the Samsung never";
  answerBrightness("mon-kre", 40);
  answerBrightness("mon-dell", 36);
  ASSERT_EQ(linked->state().monitors.size(), 2U);
  EXPECT_EQ(linked->state().level, 40) << "the selected (first primary, else first) monitor tells the level";

  for (const int level : {45, 52, 61, 70}) {
    linked->setLevel(level);
    loop.advance(std::chrono::milliseconds(60));
  }
  EXPECT_EQ(entry(monitorOf("mon-dell", "DELL U2720Q"), 0x10)->value, 48U) << "the cache follows at once: 20 + 40 × 0.7";
  EXPECT_TRUE(service->writes.empty()) << "nothing is written while the drag goes on";
  loop.advance(std::chrono::milliseconds(180));
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-kre", 0x10, 70, VcpPriority::high},
                                                 {"mon-dell", 0x10, 48, VcpPriority::high}}));
  EXPECT_EQ(linked->state().level, 70);
}

TEST_F(LinkedBrightnessControllerTest, ALockedMonitorStaysWhereItIsAndSaysWhy) {
  start(Json::parse(R"({"enabled":true})"), {monitorOf("mon-kre", "KRE27FWM"), monitorOf("mon-hdr", "VX34HNT", true)});
  ASSERT_EQ(linked->state().monitors.size(), 2U);
  const auto& locked = linked->state().monitors[1];
  EXPECT_FALSE(locked.enabled);
  EXPECT_EQ(locked.reason, "vcpReasonHdrActive");

  linked->setLevel(30);
  loop.advance(std::chrono::seconds(1));
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-kre", 0x10, 30, VcpPriority::high}}));
}

TEST_F(LinkedBrightnessControllerTest, CalibrationAndTheSwitchAreKeptInTheSettingsFile) {
  start(Json::parse(R"({"enabled":false,"note":"kept"})"));
  loop.renderFrame();
  EXPECT_EQ(service->readCount(0x10), 0U) << "switched off, it reads nothing";

  linked->setEnabled(true);
  loop.renderFrame();
  answerBrightness("mon-kre", 50);
  answerBrightness("mon-dell", 50);
  ASSERT_EQ(linked->state().level, 50);
  linked->setCalibration("mon-dell", {10, 70});
  loop.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-dell", 0x10, 40, VcpPriority::high}}))
      << "the monitor takes its new place on the line at once; the others stay";
  EXPECT_EQ(storedLinked().dump(),
            R"({"enabled":true,"note":"kept","monitors":{"mon-dell":{"atLinked0":10,"atLinked100":70}}})");

  linked->step(-10);
  loop.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(linked->state().level, 40);
  EXPECT_EQ(service->writes.back(), (Write{"mon-dell", 0x10, 34, VcpPriority::high}));
}

}  // namespace
}  // namespace dravolin
