#include "features/tray/tray_coordinator.h"

#include <gtest/gtest.h>

#include "core/locale/app_localizations.h"
#include "tray_test_scope.h"

namespace dravolin {
namespace {

using fakes::CallLog;

class TrayCoordinatorTest : public testing::TrayScopeTest {
 protected:
  TrayCoordinator& coordinator(bool minimizeToTray = true, std::optional<Locale> locale = std::nullopt,
                               Locale system = Locale("en")) {
    AppSettings settings;
    settings.minimizeToTray = minimizeToTray;
    settings.locale = std::move(locale);
    return start(settings, std::move(system)).read(trayRuntimeProvider);
  }
  void minimizeWindow() { window->events().emit(WindowEvent::minimized); }
};

const CallLog kToTray = {"window.skipTaskbar(on)", "window.hide", "tray.showIcon(Exit,Show,Dravolin)"};
const CallLog kRestore = {"tray.hideIcon", "window.skipTaskbar(off)", "window.restore", "window.show", "window.focus"};

TEST_F(TrayCoordinatorTest, MinimizingWithThePreferenceOffLeavesTheWindowOnTheTaskbar) {
  auto& coordinatorRef = coordinator(false);
  minimizeWindow();
  EXPECT_EQ(calls(), CallLog{});
  EXPECT_FALSE(coordinatorRef.isInTray());
}

TEST_F(TrayCoordinatorTest, MinimizingWithThePreferenceOnSendsTheWindowToTheTrayOnce) {
  auto& coordinatorRef = coordinator(true);
  minimizeWindow();
  EXPECT_EQ(calls(), kToTray);
  EXPECT_TRUE(coordinatorRef.isInTray());
  minimizeWindow();  // minimized again while in the tray (another window's doing)
  EXPECT_EQ(calls(), CallLog{}) << "the icon is shown once";
}

TEST_F(TrayCoordinatorTest, ThePreferenceIsReadAtEachMinimize) {
  auto& scope = start();
  (void)scope.read(trayRuntimeProvider);
  minimizeWindow();
  EXPECT_EQ(calls(), CallLog{});
  scope.read(minimizeToTrayProvider).set(true);
  minimizeWindow();
  EXPECT_EQ(calls(), kToTray);
}

TEST_F(TrayCoordinatorTest, MenuTextsSpeakTheChosenLanguageElseTheSystems) {
  struct Case {
    std::optional<Locale> chosen;
    Locale system;
  };
  for (const auto& c : {Case{Locale("ja"), Locale("de")}, Case{std::nullopt, Locale("de", "", "AT")},
                        Case{std::nullopt, Locale("xx")}}) {
    SCOPED_TRACE(c.system.tag());
    auto& coordinatorRef = coordinator(true, c.chosen, c.system);
    const auto& texts = lookupAppLocalizations(effectiveAppLocale(c.chosen, c.system));
    minimizeWindow();
    EXPECT_EQ(calls().back(), "tray.showIcon(" + texts.trayExit() + "," + texts.trayShow() + ",Dravolin)");
    (void)coordinatorRef.restoreWindow();
    (void)calls();
    TearDown();
  }
  EXPECT_NE(lookupAppLocalizations(Locale("ja")).trayExit(), "Exit") << "the languages really differ";
}

TEST_F(TrayCoordinatorTest, RestoreRemovesTheIconAndBringsTheWindowBackFocused) {
  auto& coordinatorRef = coordinator();
  minimizeWindow();
  (void)calls();
  tray->events().emit(TrayEvent::restore);
  EXPECT_EQ(calls(), kRestore);
  EXPECT_FALSE(coordinatorRef.isInTray());
  tray->events().emit(TrayEvent::restore);  // also accepted on screen: re-shows and focuses
  EXPECT_EQ(calls(), kRestore);
  minimizeWindow();
  EXPECT_EQ(calls(), kToTray) << "after a restore the next minimize goes to the tray again";
}

TEST_F(TrayCoordinatorTest, ExitRemovesTheIconBeforeTheWindowIsDestroyed) {
  (void)coordinator();
  minimizeWindow();
  (void)calls();
  tray->holdDispose = true;
  tray->events().emit(TrayEvent::exit);
  EXPECT_EQ(calls(), (CallLog{"tray.dispose"}));
  tray->events().emit(TrayEvent::exit);  // asked twice while the first runs
  EXPECT_EQ(calls(), CallLog{});
  tray->heldDispose->resolve();
  EXPECT_EQ(calls(), (CallLog{"window.destroy"}));
}

TEST_F(TrayCoordinatorTest, WithoutANotificationAreaTheWindowIsNeverHidden) {
  tray->available = false;
  auto& coordinatorRef = coordinator(true);
  minimizeWindow();
  EXPECT_EQ(calls(), CallLog{}) << "the window stays minimized on the taskbar";
  EXPECT_FALSE(coordinatorRef.isInTray());
  tray->available = true;  // a tray host appeared
  minimizeWindow();
  EXPECT_EQ(calls(), kToTray);
}

TEST_F(TrayCoordinatorTest, AFailedStepEndsTheSequenceAndNeverStrandsTheWindow) {
  struct Case {
    const char* failing;
    CallLog expected;
  };
  auto withRestore = [](CallLog steps) {
    steps.insert(steps.end(), kRestore.begin(), kRestore.end());
    return steps;
  };
  const std::vector<Case> cases = {
      // Nothing changed: the window stays minimized on the taskbar, no icon is shown.
      {"window.skipTaskbar(on)", {"window.skipTaskbar(on)"}},
      // Off the taskbar but no icon to come back through: the window is brought back.
      {"window.hide", withRestore({"window.skipTaskbar(on)", "window.hide"})},
      {"tray.showIcon", withRestore(kToTray)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    auto& coordinatorRef = coordinator();
    window->failing = {c.failing};
    tray->failing = {c.failing};
    minimizeWindow();
    EXPECT_EQ(calls(), c.expected);
    EXPECT_FALSE(coordinatorRef.isInTray());
    window->failing.clear();
    tray->failing.clear();
    minimizeWindow();
    EXPECT_EQ(calls(), kToTray) << "the next minimize tries again";
    TearDown();
  }
}

TEST_F(TrayCoordinatorTest, TheWindowComesBackEvenWhenTheIconCannotBeRemoved) {
  (void)coordinator();
  minimizeWindow();
  (void)calls();
  tray->failing = {"tray.hideIcon"};
  tray->events().emit(TrayEvent::restore);
  EXPECT_EQ(calls(), kRestore);
  window->failing = {"window.restore"};
  tray->events().emit(TrayEvent::restore);
  EXPECT_EQ(calls(), (CallLog{"tray.hideIcon", "window.skipTaskbar(off)", "window.restore"}));
}

TEST_F(TrayCoordinatorTest, ADisposedCoordinatorNoLongerListens) {
  auto& coordinatorRef = coordinator();
  (void)coordinatorRef.dispose();
  minimizeWindow();
  tray->events().emit(TrayEvent::exit);
  EXPECT_EQ(calls(), CallLog{});
  EXPECT_EQ(window->events().listenerCount(), 0U);
}

TEST(TrayServiceTest, TheDefaultServiceIsNeverAvailableAndEventsParse) {
  ManualEventLoop loop;
  ProviderContainer scope;
  scope.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
  EXPECT_FALSE(scope.read(trayServiceProvider).isAvailable());
  EXPECT_EQ(parseTrayEvent("restore"), TrayEvent::restore);
  EXPECT_EQ(parseTrayEvent("exit"), TrayEvent::exit);
  EXPECT_EQ(parseTrayEvent("bye"), std::nullopt);
}

}  // namespace
}  // namespace dravolin
