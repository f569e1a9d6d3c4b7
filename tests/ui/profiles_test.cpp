/*
 * Exercises saving and applying a monitor's settings against the simulated fleet, with
 * profiles.json in the test's folder. One test works through clicks and keys, then compares the
 * simulated monitor's value and write count; the other puts a broken file in place before the
 * session starts. Both wait for the quick sliders before they look at the profiles.
 */
#include <QQuickItem>

#include "ui/profiles/profiles_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class ProfilesTest : public UiTest {
 protected:
  ProfilesModel& profiles() { return driver().session().profiles(); }

  SimulatedMonitor& primary() {
    for (std::size_t i = 0; i < driver().fleet().members().size(); ++i) {
      if (driver().fleet().monitor(i).config().model == "KRE27FWM") return driver().fleet().monitor(i);
    }
    throw std::invalid_argument("KRE27FWM");
  }

  bool idle() { return profiles().activity() == ProfilesModel::Activity::Idle; }
};

// Through the views: the card's button opens the panel, a name and Save keep the monitor's
// settings in profiles.json, and Apply brings a changed setting back.
TEST_F(ProfilesTest, SavingAndApplyingThroughThePanel) {
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().quickSlidersReady(); }));
  click("profilesButton");
  click("profileName");
  for (const char key : std::string("Desk")) QTest::keyClick(&driver().session().view(), key);
  click("profileSave");
  EXPECT_FALSE(idle());
  EXPECT_TRUE(find("profilesProgress") != nullptr);
  ASSERT_TRUE(driver().waitUntil([&] { return idle(); }, std::chrono::seconds(30)));
  EXPECT_EQ(profiles().message(), "Profile saved");
  ASSERT_EQ(profiles().profiles().size(), 1);
  EXPECT_TRUE(profiles().profiles()[0].toMap()["fromThisMonitor"].toBool());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "profiles.json"));

  const auto saved = *primary().peek(0x12);
  // The new value must differ from the saved one, or Apply would have nothing to restore: 20
  // becomes 21, and 75 would become 20. The write count is read afterwards, so this change stays
  // out of it.
  primary().setVcp(0x12, saved == 20 ? 21 : 20);
  const auto writesBefore = primary().setCallCount();
  click("profileApply-Desk");
  // Being idle can also mean that applying has not begun, so the wait asks for a summary too.
  ASSERT_TRUE(driver().waitUntil([&] { return idle() && !profiles().summary().isEmpty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(*primary().peek(0x12), saved);
  EXPECT_EQ(profiles().summary()[0].toMap()["count"].toInt(), 1);
  EXPECT_EQ(primary().setCallCount(), writesBefore + 1) << "the click on Apply reached nothing beneath the panel";
}

TEST_F(ProfilesTest, AnUnreadableProfilesFileIsKeptAsideAndShown) {
  // The temporary stream closes at the end of this statement, so the text is written out before
  // start().
  std::ofstream(folder_ / "profiles.json") << "{not json";
  start();
  ASSERT_TRUE(driver().waitUntil([&] { return driver().quickSlidersReady(); }));
  EXPECT_NE(profiles().setAside(), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "profiles.json"));
  EXPECT_TRUE(std::filesystem::exists(profiles().setAside().toStdString()));
}

}  // namespace
}  // namespace dravolin
