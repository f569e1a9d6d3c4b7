#include "platform/linux/display/ddc_access.h"

#include <gtest/gtest.h>

#include "display_test_support.h"

namespace dravolin {
namespace {

using testing_display::FakeTree;

class DdcAccessTest : public ::testing::Test {
 protected:
  [[nodiscard]] DdcAccessPaths paths() const { return {tree_.sys(), tree_.dev()}; }
  FakeTree tree_;
};

TEST_F(DdcAccessTest, WithoutI2cDevThatIsTheProblemWhateverElse) {
  EXPECT_FALSE(i2cDevAvailable(paths()));
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", 5), i2cDevMissingText());
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", std::nullopt), i2cDevMissingText());
}

TEST_F(DdcAccessTest, I2cDevIsThereWithItsClassOrWithANodeAlone) {
  FakeTree::write(tree_.dev() / "i2c", "");  // no bus node
  EXPECT_FALSE(i2cDevAvailable(paths()));
  tree_.addNode(3);
  EXPECT_TRUE(i2cDevAvailable(paths()));

  FakeTree other;
  other.loadI2cDev();
  EXPECT_TRUE(i2cDevAvailable({other.sys(), other.dev()}));
}

TEST_F(DdcAccessTest, ReasonsInOrderOnceI2cDevIsLoaded) {
  tree_.loadI2cDev();
  tree_.addNode(5);
  EXPECT_EQ(ddcAccessProblem(paths(), "HDMI-A-1", std::nullopt), noDdcBusText("HDMI-A-1"));
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", 6), i2cNodeMissingText(6));
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", 5), "");
}

TEST_F(DdcAccessTest, NodeWithoutReadAndWritePermission) {
  if (!testing_display::accessHonoursModes(tree_)) GTEST_SKIP() << "running as root: access() ignores file modes";
  tree_.loadI2cDev();
  tree_.addNode(5, std::filesystem::perms::none);
  tree_.addNode(6, std::filesystem::perms::owner_read);  // read alone is not enough for DDC/CI
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", 5), i2cPermissionText(5));
  EXPECT_EQ(ddcAccessProblem(paths(), "DP-1", 6), i2cPermissionText(6));
}

TEST(DdcAccessTextTest, EachTextNamesWhatToFixAndHow) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {i2cDevMissingText(), {"i2c-dev", "sudo modprobe i2c-dev", "/etc/modules-load.d"}},
      {i2cNodeMissingText(7), {"/dev/i2c-7", "modprobe i2c-dev"}},
      {i2cPermissionText(7), {"/dev/i2c-7", "i2c group", "udev rule", "log in again"}},
      {noDdcBusText("DP-3"), {"DP-3"}},
      {builtInPanelText("eDP-1"), {"eDP-1", "built-in panel", "system's own controls"}},
      {ambiguousDdcBusText("DP-2"), {"DP-2", "same EDID", "another graphics card or port"}},
  };
  for (const auto& [text, parts] : cases) {
    for (const auto& part : parts) EXPECT_NE(text.find(part), std::string::npos) << text << " lacks " << part;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace dravolin
