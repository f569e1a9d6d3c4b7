#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/loop/manual_event_loop.h"
#include "direct_simulated_vcp_service.h"
#include "features/profiles/profiles_panel_controller.h"
#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

class ProfilesPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dravolin-profiles-panel-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    simulated_ = std::make_unique<SimulatedMonitor>(testing_sim::modelConfig("VX27HN"), simulatedSignalTiming(2560, 1440, 144),
                                                    time_.time());
    monitor_.id = "sim-vx27hn";
    monitor_.name = "VX27HN";
    monitor_.manufacturerId = "ORV";
    monitor_.ddcCiSupported = true;
    service_->add(monitor_, *simulated_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  ProfilesPanelController& panel() {
    if (!panel_) {
      panel_ = std::make_unique<ProfilesPanelController>(
          loop_, service_, std::make_shared<VcpCacheController>(loop_), ProfileStore([folder = folder_] { return folder; }),
          [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 57)); });
      panel_->setMonitor(monitor_);
    }
    return *panel_;
  }

  std::filesystem::path folder_;
  testing_sim::FakeSimTime time_;
  ManualEventLoop loop_;
  std::shared_ptr<testing_profiles::DirectSimulatedVcpService> service_ =
      std::make_shared<testing_profiles::DirectSimulatedVcpService>(loop_, time_);
  std::unique_ptr<SimulatedMonitor> simulated_;
  Monitor monitor_;
  std::unique_ptr<ProfilesPanelController> panel_;
};

TEST_F(ProfilesPanelTest, SavesAppliesAndCountsWhatTheApplyDid) {
  panel().save("Desk");
  EXPECT_EQ(panel().state().activity, ProfilesPanelActivity::saving);
  loop_.runPending();
  EXPECT_EQ(panel().state().message, ProfilesPanelMessage::saved);
  ASSERT_EQ(panel().state().profiles.size(), 1U);
  EXPECT_TRUE(panel().state().profiles[0].fromThisMonitor);
  EXPECT_EQ(panel().state().profiles[0].savedAt, "2026-12-18T00:00:00Z");

  simulated_->setVcp(0x10, 12);
  panel().apply("Desk");
  loop_.runPending();
  EXPECT_EQ(panel().state().activity, ProfilesPanelActivity::idle);
  ASSERT_TRUE(panel().state().summary.has_value());
  EXPECT_EQ((*panel().state().summary)[0], 1U);  // brightness, back to what was saved
  EXPECT_NE(*simulated_->peek(0x10), 12U);
}

TEST_F(ProfilesPanelTest, AnImportNeverReplacesAProfileAndABrokenFileIsNamedInTheError) {
  panel().save("Desk");
  loop_.runPending();
  const auto exported = folder_ / "desk-export.json";
  panel().exportTo("Desk", exported);
  EXPECT_EQ(panel().state().message, ProfilesPanelMessage::exported);
  panel().importFrom(exported);
  EXPECT_EQ(panel().state().message, ProfilesPanelMessage::imported);
  ASSERT_EQ(panel().state().profiles.size(), 2U);
  EXPECT_EQ(panel().state().profiles[1].name, "Desk (2)");

  std::ofstream(folder_ / "broken.json") << "[]";
  panel().importFrom(folder_ / "broken.json");
  EXPECT_EQ(panel().state().message, ProfilesPanelMessage::failed);
  EXPECT_EQ(panel().state().error, "broken.json: not a JSON object");
  EXPECT_EQ(panel().state().profiles.size(), 2U);
}

}  // namespace
}  // namespace dravolin
