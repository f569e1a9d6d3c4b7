#include <cstdlib>

#include "ui/adapters/home_model.h"
#include "ui/home/quick_settings_model.h"
#include "ui/profiles/profiles_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

// The application on this system's monitors. Run under the fake I2C harness (the e2e_linux
// tests), the monitors come from the fake machine's DRM connectors and answer DDC/CI over its
// i2c-dev nodes; elsewhere there is nothing to find and the test skips.
class LinuxMonitorsTest : public UiTest {
 protected:
  void SetUp() override {
    if (std::getenv("DRAVOLIN_FAKE_I2C") == nullptr) GTEST_SKIP() << "runs under the fake I2C harness";
    UiTest::SetUp();
    driver_ = std::make_unique<SessionDriver>(folder_, nullptr);
  }

  QuickSettingsModel& quick() { return driver().session().quickSettings(); }
  ProfilesModel& profiles() { return driver().session().profiles(); }

  void selectKre27fwm() {
    QString id;
    ASSERT_TRUE(driver().waitUntil([&] { return !(id = driver().monitorIdNamed("KRE27FWM")).isEmpty(); }));
    driver().session().home().select(id);
    ASSERT_TRUE(driver().waitUntil([&] {
      return driver().quickSlidersReady() && quick().monitorName() == "KRE27FWM";
    }));
  }

  void moveBrightnessSlider(int value) {
    QQuickItem* slider = find("quickRow-16")->findChild<QQuickItem*>("slider");
    ASSERT_NE(slider, nullptr);
    slider->setProperty("value", value);
    QMetaObject::invokeMethod(slider, "moved");
    // The debounced write goes out after 180 ms; the gate then keeps its spacing.
    driver().settle(std::chrono::milliseconds(600));
  }
};

// The harness's script then reads the brightness back with kelvanectl in a process of its own.
TEST_F(LinuxMonitorsTest, TheKre27fwmIsFoundShowsItsValuesAndTakesAWriteOverI2c) {
  selectKre27fwm();
  EXPECT_EQ(driver().monitorIdNamed("KRE27FWM"), "card0-DP-1");
  moveBrightnessSlider(33);
  EXPECT_EQ(driver().quickRowRole(0x10, "value").toInt(), 33);

  // The C24F390 has DDC/CI switched off: the notice says what the back-end found.
  driver().session().home().select(driver().monitorIdNamed("C24F390"));
  ASSERT_TRUE(driver().waitUntil([&] { return quick().bodyKind() == QuickSettingsModel::BodyKind::DdcCiUnavailable; }));
  EXPECT_TRUE(quick().notice()["problem"].toString().startsWith("The monitor did not answer DDC/CI on /dev/i2c-"));
}

// A profile saved from the emulated monitor over i2c-dev brings its brightness back after a
// change, read back from the monitor. It leaves the brightness where the harness's script
// expects the test above to have left it.
TEST_F(LinuxMonitorsTest, AProfileSavedOverI2cIsAppliedBackOverI2c) {
  selectKre27fwm();
  const int saved = driver().quickRowRole(0x10, "value").toInt();
  profiles().save("Desk");
  ASSERT_TRUE(driver().waitUntil([&] { return profiles().activity() == ProfilesModel::Activity::Idle; },
                                 std::chrono::seconds(60)));
  ASSERT_EQ(profiles().message(), "Profile saved");

  moveBrightnessSlider(saved == 50 ? 51 : 50);
  profiles().apply("Desk");
  ASSERT_TRUE(driver().waitUntil([&] {
    return profiles().activity() == ProfilesModel::Activity::Idle && !profiles().summary().isEmpty();
  }, std::chrono::seconds(60)));
  EXPECT_EQ(profiles().summary()[0].toMap()["count"].toInt(), 1) << "only the brightness differed";
  EXPECT_EQ(driver().quickRowRole(0x10, "value").toInt(), saved);
}

}  // namespace
}  // namespace dravolin
