#include <nlohmann/json.hpp>

#include "features/profiles/profile_store.h"
#include "ui/adapters/shell_model.h"
#include "ui/hotkeys/hotkeys_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

class HotkeysPageTest : public UiTest {
 protected:
  QQuickItem* rowItem(const char* actionId) { return find(QString("hotkey-") + actionId); }
  QString textIn(const char* actionId, const char* objectName) {
    QQuickItem* item = SessionDriver::itemIn(rowItem(actionId), objectName);
    return item == nullptr ? QString() : item->property("text").toString();
  }
  void clickIn(const char* actionId, const char* objectName) {
    QQuickItem* target = SessionDriver::itemIn(rowItem(actionId), objectName);
    ASSERT_NE(target, nullptr) << objectName;
    QTest::mouseClick(&driver().session().view(), Qt::LeftButton, {}, sceneCentreOf(target));
    driver().settle(std::chrono::milliseconds(30));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&driver().session().view(), key, modifiers);
    driver().settle(std::chrono::milliseconds(30));
  }
  nlohmann::json storedHotkeys() { return nlohmann::json::parse(settingsText())["hotkeys"]; }
};

TEST_F(HotkeysPageTest, TheTitleBarOpensThePageAndAPressedCombinationIsRecorded) {
  AppSettings settings;
  settings.hotkeys = nlohmann::ordered_json::parse(R"({"launchApp:Notes":{"shortcut":"Ctrl+Alt+N"}})");
  start(settings);
  click("hotkeysButton");
  auto& shell = driver().session().shell();
  EXPECT_EQ(shell.pageKey(), "hotkeys");
  QStringList crumbs;
  for (const auto& crumb : shell.crumbs()) crumbs << crumb.toMap()["label"].toString();
  EXPECT_EQ(crumbs, (QStringList{"Home", "Hotkeys"}));
  EXPECT_NE(find("hotkeysPage"), nullptr);
  EXPECT_EQ(textIn("brightnessUp", "shortcutText"), "Not set");

  clickIn("brightnessUp", "shortcut");
  EXPECT_EQ(textIn("brightnessUp", "shortcutText"), "Press the keys…");
  press(Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(textIn("brightnessUp", "shortcutText"), "Ctrl+Alt+Up");
  ASSERT_TRUE(driver().waitUntil([&] { return storedHotkeys().contains("brightnessUp"); }));
  EXPECT_EQ(storedHotkeys()["brightnessUp"]["shortcut"], "Ctrl+Alt+Up");
  EXPECT_EQ(storedHotkeys()["launchApp:Notes"]["shortcut"], "Ctrl+Alt+N") << "an entry of a later version stays";

  // Taken by another entry, even one this version cannot run: said plainly, nothing stored.
  clickIn("brightnessDown", "shortcut");
  press(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(textIn("brightnessDown", "hotkeyProblem"), "Ctrl+Alt+N — Already used by another hotkey: launchApp:Notes");
  press(Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(textIn("brightnessDown", "hotkeyProblem"), "Ctrl+Alt+Up — Already used by another hotkey: Brightness up");
  press(Qt::Key_D, Qt::ShiftModifier);
  EXPECT_EQ(textIn("brightnessDown", "hotkeyProblem"), "Shift+D — Hold Ctrl or Alt together with this key");
  press(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(textIn("brightnessDown", "shortcutText"), "Not set");
  EXPECT_FALSE(SessionDriver::itemIn(rowItem("brightnessDown"), "hotkeyProblem")->isVisible());

  clickIn("brightnessUp", "clear");
  EXPECT_EQ(textIn("brightnessUp", "shortcutText"), "Not set");
  ASSERT_TRUE(driver().waitUntil([&] { return !storedHotkeys()["brightnessUp"].contains("shortcut"); }));
}

TEST_F(HotkeysPageTest, PreferencesLeadToThePageWhichSaysWhyShortcutsAreMissing) {
  start();
  click("preferencesButton");
  click("openHotkeys");
  auto& shell = driver().session().shell();
  EXPECT_EQ(shell.pageKey(), "hotkeys");
  EXPECT_EQ(shell.crumbs().front().toMap()["label"].toString(), "Preferences");
#if defined(_WIN32)
  GTEST_SKIP() << "Windows always has its shortcuts (RegisterHotKey)";
#endif
  // The interface tests run without a display server to grab keys on.
  QQuickItem* notice = find("hotkeysUnavailable");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(driver().session().hotkeys().unavailableText().isEmpty());
}

// A profile saved while the application runs is on the page the next time it opens, and its
// shortcut is recorded like any other.
TEST_F(HotkeysPageTest, ASavedProfileIsAnActionWhenThePageOpens) {
  start();
  MonitorProfile gaming;
  gaming.name = "Gaming";
  gaming.model = "KRE27FWM";
  gaming.manufacturerId = "ORV";
  ASSERT_TRUE(ProfileStore([this] { return folder_; }).put(gaming).ok());
  click("hotkeysButton");
  ASSERT_NE(rowItem("applyProfile:Gaming"), nullptr) << "the page listed the profiles when it opened";
  const auto rows = driver().session().hotkeys().rows();
  const auto row = std::find_if(rows.begin(), rows.end(), [](const QVariant& each) {
    return each.toMap()["id"].toString() == "applyProfile:Gaming";
  });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->toMap()["title"].toString(), "Gaming");
  EXPECT_EQ(row->toMap()["section"].toString(), "profiles");

  // The profiles come last: scrolled to the end of the page.
  QQuickItem* page = find("hotkeysPage");
  page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
  driver().settle(std::chrono::milliseconds(30));
  clickIn("applyProfile:Gaming", "shortcut");
  press(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(driver().waitUntil([&] {
    return std::filesystem::exists(folder_ / "settings.json") && storedHotkeys().contains("applyProfile:Gaming");
  }));
  EXPECT_EQ(storedHotkeys()["applyProfile:Gaming"]["shortcut"], "Ctrl+Alt+G");
}

}  // namespace
}  // namespace dravolin
