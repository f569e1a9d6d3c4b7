/*
 * Checks which monitors a hotkey addresses and what running its action sends to them. The runner
 * works with real controllers, cache and profile store on top of fake monitor and VCP services and
 * a manual loop. A press on a setting whose value is unknown leads to a read; the test answers it
 * through the fake service, and a later press can then write. Writes are recorded by the service,
 * while what the user would be shown ends up in the fixture.
 */
#include "features/hotkeys/hotkey_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "fake_vcp_service.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/profiles/profile_store.h"
#include "quick_controls_fixture.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using Write = fakes::FakeVcpService::Write;

// Fixes the top at 0 and the height at 1440, so the monitors differ in their horizontal extent
// alone.
Monitor placed(Monitor monitor, double x, double width) {
  monitor.position = {x, 0};
  monitor.size = {width, 1440};
  return monitor;
}

TEST(HotkeyTargets, PointerSelectionAndAllPickOnlyMonitorsThatAnswerDdcCi) {
  auto samsung = placed(monitorOf("sam", "C24F390"), -1920, 1920);
  samsung.ddcCiSupported = false;
  const std::vector<Monitor> monitors{placed(monitorOf("front", "VXE27HNB"), 0, 2560),
                                      placed(monitorOf("rear", "VX27HN"), 0, 2560),
                                      placed(monitorOf("wide", "VX34HNT"), 2560, 3440), samsung};
  // Returns the ids in the order in which the targets were chosen, which the expectations rely on.
  const auto ids = [&](HotkeyTarget target, const Monitor* selected, std::optional<PointF> pointer) {
    std::vector<std::string> out;
    for (const auto& monitor : hotkeyTargets(target, monitors, selected, pointer)) out.push_back(monitor.id);
    return out;
  };
  using Ids = std::vector<std::string>;
  EXPECT_EQ(ids(HotkeyTarget::monitorUnderPointer, nullptr, PointF{100, 100}), (Ids{"front", "rear"})) << "a cloned pair";
  // x = 2560 is both the right edge of the cloned pair and the left edge of the wide monitor. Only
  // the latter matches, so a rectangle includes its left edge and excludes its right one.
  EXPECT_EQ(ids(HotkeyTarget::monitorUnderPointer, nullptr, PointF{2560, 10}), Ids{"wide"}) << "the left edge is inside";
  EXPECT_EQ(ids(HotkeyTarget::monitorUnderPointer, nullptr, PointF{-100, 10}), Ids{}) << "no DDC/CI there";
  EXPECT_EQ(ids(HotkeyTarget::monitorUnderPointer, nullptr, std::nullopt), Ids{});
  EXPECT_EQ(ids(HotkeyTarget::selectedMonitor, &monitors[2], std::nullopt), Ids{"wide"});
  EXPECT_EQ(ids(HotkeyTarget::selectedMonitor, &monitors[3], std::nullopt), Ids{});
  EXPECT_EQ(ids(HotkeyTarget::allMonitors, nullptr, std::nullopt), (Ids{"front", "rear", "wide"}));
}

// The loop, the VCP service and the cache come from the VcpStack base, which is constructed before
// the members below that are built on them.
class HotkeyRunnerTest : public ::testing::Test, protected testing::VcpStack {
 protected:
  void SetUp() override {
    // A random suffix keeps runs at the same time from sharing a profile folder.
    root = std::filesystem::temp_directory_path() / ("dravolin-runner-" + std::to_string(std::random_device{}()));
    monitors = MonitorsController::create(loop, monitorService, displayEvents);
    selected = std::make_unique<SelectedMonitor>(*monitors, selectedId);
    linked = std::make_unique<LinkedBrightnessController>(loop, *monitors, *selected, specs, cache, service, repository);
    runner = std::make_unique<HotkeyRunner>(loop, *monitors, *selected, specs, cache, service, *linked,
                                            ProfileStore(repository.folder()), nullptr);
    // Each indication replaces the previous list, so tests see what the latest one showed and not
    // a history.
    runner->setIndicate([this](const std::vector<LevelIndication>& shown) { indicated = shown; });
    // Answers the first list request, made when the monitors controller was created. With no id
    // chosen, the selection falls to the KRE27FWM, the first in the list.
    monitorService.succeed(0, {kre, monitorOf("mon-hdr", "VX34HNT", true)});
    loop.runPending();
  }
  void TearDown() override {
    // The runner refers to the linked controller and so goes first. The loop is then drained while
    // the folder still exists.
    runner.reset();
    linked.reset();
    loop.runPending();
    std::filesystem::remove_all(root);
  }
  // Runs one binding and lets the work that is already due finish. Writes that are held back for a
  // while still need the test to advance the loop.
  void press(HotkeyActionKind kind, int argument = 0, HotkeyTarget target = HotkeyTarget::selectedMonitor) {
    HotkeyBinding binding;
    binding.action = {kind, argument, {}};
    binding.target = target;
    runner->run(binding);
    loop.renderFrame();
    loop.runPending();
  }

  Monitor kre = monitorOf("mon-kre", "KRE27FWM");
  std::filesystem::path root;
  // The path is set in SetUp, after this member is constructed, so the repository gets a callback
  // that looks it up when asked instead of a copy of the empty path.
  SettingsRepository repository{loop, [this] { return root; }};
  fakes::FakeMonitorService monitorService{loop};
  DisplayEventsService displayEvents;
  std::shared_ptr<MonitorsController> monitors;
  SelectedMonitorIdController selectedId;
  std::unique_ptr<SelectedMonitor> selected;
  EffectiveVcpSpecFamily specs;
  std::unique_ptr<LinkedBrightnessController> linked;
  std::unique_ptr<HotkeyRunner> runner;
  std::vector<LevelIndication> indicated;
};

TEST_F(HotkeyRunnerTest, InputSourcesSwitchAtOnceAndTheNextOneWrapsRound) {
  press(HotkeyActionKind::nextInputSource);
  EXPECT_TRUE(service->writes.empty()) << "the current input is not known yet";
  ASSERT_EQ(service->readCount(kInputSelectCode), 1U);
  service->succeed(kInputSelectCode, 21, 21);  // Type-C, the KRE27FWM's last input
  loop.runPending();

  press(HotkeyActionKind::nextInputSource);
  // 21 is the last input in the model's list, so the next one is the first, 17.
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-kre", kInputSelectCode, 17, VcpPriority::high}}));
  ASSERT_EQ(indicated.size(), 1U);
  EXPECT_EQ(indicated[0].optionLabel, "HDMI-1");
  press(HotkeyActionKind::inputSource, 15);
  EXPECT_EQ(service->writes.back(), (Write{"mon-kre", kInputSelectCode, 15, VcpPriority::high}));
  // The cached value is already 15 although the test has not answered the write.
  EXPECT_EQ(entry(kre, kInputSelectCode)->value, 15U) << "the screens follow at once";
  press(HotkeyActionKind::inputSource, 99);
  EXPECT_EQ(service->writes.size(), 2U) << "an input the model lacks does nothing";
}

TEST_F(HotkeyRunnerTest, StepsRespectTheLockAndNeedTheValueFirst) {
  press(HotkeyActionKind::contrastUp);
  ASSERT_EQ(service->readCount(kContrastCode), 1U);
  EXPECT_TRUE(indicated.empty());
  service->succeed(kContrastCode, 98, 100);
  loop.runPending();
  // Starting from 98, two presses would pass 100; the value stops at the maximum the monitor
  // reported.
  press(HotkeyActionKind::contrastUp);
  press(HotkeyActionKind::contrastUp);
  EXPECT_EQ(entry(kre, kContrastCode)->value, 100U) << "never past the maximum";
  loop.advance(std::chrono::milliseconds(200));
  // Both presses end in a single write of the final value, sent after the loop has moved on.
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-kre", kContrastCode, 100, VcpPriority::high}}));

  selectedId.set("mon-hdr");
  press(HotkeyActionKind::brightnessUp);
  ASSERT_EQ(indicated.size(), 1U);
  EXPECT_EQ(indicated[0].lockReason, "vcpReasonHdrActive");
  // Far longer than the 200 ms that let the contrast write out, so a delayed brightness write
  // would show up here.
  loop.advance(std::chrono::seconds(1));
  EXPECT_EQ(service->writes.size(), 1U) << "a locked brightness is left alone";
}

// A profile applies to each target of its model as the profiles panel applies it; another
// model's monitor and a profile deleted since are said on the indicator, and nothing is sent.
TEST_F(HotkeyRunnerTest, AProfileIsAppliedToTheTargetsOfItsModelOnly) {
  MonitorProfile gaming;
  gaming.name = "Gaming";
  // Name and maker are copied from the KRE27FWM, which makes it the one target the profile fits.
  gaming.model = kre.name;
  gaming.manufacturerId = kre.manufacturerId;
  gaming.values = {{kBrightnessCode, 40}};
  // Saved through a second store on the same folder; the runner's own store finds it there.
  ASSERT_TRUE(ProfileStore(repository.folder()).put(gaming).ok());
  const auto apply = [&](const std::string& name, HotkeyTarget target) {
    HotkeyBinding binding;
    binding.action = {HotkeyActionKind::applyProfile, 0, name};
    binding.target = target;
    runner->run(binding);
    loop.runPending();
  };

  apply("Gaming", HotkeyTarget::allMonitors);
  // One indication per target, in list order, including the one that is refused.
  ASSERT_EQ(indicated.size(), 2U);
  EXPECT_EQ(indicated[0].setting, LevelIndication::Setting::profile);
  EXPECT_EQ(indicated[0].profileName, "Gaming");
  EXPECT_EQ(indicated[0].lockReason, std::nullopt);
  EXPECT_EQ(indicated[1].monitor.id, "mon-hdr");
  EXPECT_EQ(indicated[1].lockReason, "hotkeysProfileOtherModel");
  ASSERT_EQ(service->readCount(kBrightnessCode), 1U) << "read fresh before it is written";
  service->succeed(kBrightnessCode, 70, 100);
  loop.runPending();
  // The codes that may lock brightness, where they lock nothing.
  service->succeed(kDcrCode, 0, 1);
  service->succeed(kVcpImageModeCode, 0, 1);
  loop.runPending();
  // The write goes out once the possible locks have been read, at normal priority, unlike the
  // input switch, which uses high.
  EXPECT_EQ(service->writes, (std::vector<Write>{{"mon-kre", kBrightnessCode, 40, VcpPriority::normal}}));
  service->succeed(kBrightnessCode, 40, 100);  // read back
  loop.runPending();

  // The name is looked up when the hotkey runs, so a missing profile gives one indication with a
  // reason, and the write count stays at 1.
  apply("Deleted", HotkeyTarget::selectedMonitor);
  ASSERT_EQ(indicated.size(), 1U);
  EXPECT_EQ(indicated[0].lockReason, "hotkeysProfileMissing");
  EXPECT_EQ(service->writes.size(), 1U);
}

}  // namespace
}  // namespace dravolin
