#include <QVariantMap>

#include "features/shell/source_route_controller.h"
#include "features/preferences/minimize_to_tray_controller.h"
#include "ui/adapters/shell_model.h"
#include "ui_test_fixture.h"

namespace dravolin {
namespace {

QStringList crumbLabels(ShellModel& shell) {
  QStringList labels;
  for (const auto& crumb : shell.crumbs()) labels << crumb.toMap()["label"].toString();
  return labels;
}

class ShellTest : public UiTest {};

TEST_F(ShellTest, TitleBarOpensPreferencesAndTheBreadcrumbLeadsBack) {
  auto& shell = start().session().shell();
  EXPECT_EQ(shell.pageKey(), "home");
  EXPECT_EQ(crumbLabels(shell), QStringList{"Home"});
  EXPECT_EQ(driver().session().view().title(), "Dravolin");

  click("preferencesButton");
  EXPECT_EQ(shell.pageKey(), "preferences");
  EXPECT_EQ(crumbLabels(shell), (QStringList{"Home", "Preferences"}));
  auto& source = driver().session().container().read(sourceRouteProvider);
  EXPECT_EQ(source.state(), "/");

  // Again on the preferences page: the way back stays home.
  click("preferencesButton");
  EXPECT_EQ(source.state(), "/");

  click("crumb0");
  EXPECT_EQ(shell.pageKey(), "home");
  EXPECT_EQ(crumbLabels(shell), QStringList{"Home"});
  EXPECT_EQ(source.state(), std::nullopt);

  // On the home page the only crumb leads nowhere.
  click("crumb0");
  EXPECT_EQ(shell.location(), "/");
}

TEST_F(ShellTest, ThePagelessLocationShowsHome) {
  auto& shell = start().session().shell();
  shell.go("/preferences");
  shell.go("/engineering");
  EXPECT_EQ(shell.location(), "/");
  EXPECT_EQ(shell.pageKey(), "home");
}

TEST_F(ShellTest, ClosingEndsTheApplicationEvenWithMinimizeToTray) {
  AppSettings settings;
  settings.minimizeToTray = true;
  start(settings);
  click("closeButton");
  EXPECT_TRUE(driver().waitUntil([&] { return driver().endRequested(); }));
  EXPECT_FALSE(driver().session().view().isVisible());
}

TEST_F(ShellTest, ASystemCloseRequestEndsTheApplicationToo) {
  start();
  driver().session().view().close();  // Alt+F4, the taskbar
  EXPECT_TRUE(driver().waitUntil([&] { return driver().endRequested(); }));
}

}  // namespace
}  // namespace dravolin
