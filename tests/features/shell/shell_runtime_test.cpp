#include <gtest/gtest.h>

#include "features/shell/instance_request_handler.h"
#include "features/shell/title_bar_controller.h"
#include "tray_test_scope.h"

namespace dravolin {
namespace {

using fakes::CallLog;

const CallLog kRestore = {"tray.hideIcon", "window.skipTaskbar(off)", "window.restore", "window.show", "window.focus"};
const CallLog kExit = {"tray.dispose", "window.destroy"};

TEST(InstanceEventTest, OnlyTheTwoKnownRequestsAreDelivered) {
  EXPECT_EQ(parseInstanceEvent("activate"), InstanceEvent::activate);
  EXPECT_EQ(parseInstanceEvent("uninstall"), InstanceEvent::uninstall);
  for (const char* other : {"ping", "", "Activate", "activate "}) EXPECT_EQ(parseInstanceEvent(other), std::nullopt);
}

class InstanceRequestHandlerTest : public testing::TrayScopeTest {
 protected:
  void startHandler(bool minimizeToTray = true) {
    AppSettings settings;
    settings.minimizeToTray = minimizeToTray;
    auto& scope = start(settings);
    (void)scope.read(instanceRuntimeProvider);
  }
  void deliver(std::string_view value) { events->deliver(value); }

  std::shared_ptr<InstanceEventsService> events = std::make_shared<InstanceEventsService>();

  ProviderContainer& start(AppSettings settings) {
    auto& scope = TrayScopeTest::start(std::move(settings));
    scope.overrideWith(instanceEventsServiceProvider, events);
    return scope;
  }
};

TEST_F(InstanceRequestHandlerTest, ASecondLaunchBringsTheWindowBackFromTheTray) {
  startHandler();
  window->events().emit(WindowEvent::minimized);
  (void)calls();
  deliver("activate");
  EXPECT_EQ(calls(), kRestore);
}

TEST_F(InstanceRequestHandlerTest, AnUninstallerEndsTheApplication) {
  startHandler();
  deliver("uninstall");
  EXPECT_EQ(calls(), kExit);
}

TEST_F(InstanceRequestHandlerTest, UnknownRequestsAreIgnoredAndDisposalStopsListening) {
  startHandler();
  deliver("ping");
  EXPECT_EQ(calls(), CallLog{});
  EXPECT_EQ(events->events().listenerCount(), 1U);
  TearDown();
  EXPECT_EQ(events->events().listenerCount(), 0U);
}

class TitleBarControllerTest : public testing::TrayScopeTest {
 protected:
  std::unique_ptr<TitleBarController> bar(bool minimizeToTray = false) {
    AppSettings settings;
    settings.minimizeToTray = minimizeToTray;
    auto& scope = start(settings);
    return std::make_unique<TitleBarController>(scope.readShared(windowManagerProvider),
                                                scope.readShared(trayRuntimeProvider));
  }
};

TEST_F(TitleBarControllerTest, TakesOverClosingAndFollowsTheMaximizedState) {
  window->maximized = true;
  const auto titleBar = bar();
  EXPECT_EQ(calls(), (CallLog{"window.preventClose(on)", "window.isMaximized"}));
  EXPECT_TRUE(titleBar->isMaximized());
  window->events().emit(WindowEvent::unmaximized);
  EXPECT_FALSE(titleBar->isMaximized());
  window->events().emit(WindowEvent::maximized);
  EXPECT_TRUE(titleBar->isMaximized());
}

TEST_F(TitleBarControllerTest, ACloseRequestEndsTheApplicationEvenWithMinimizeToTray) {
  const auto titleBar = bar(true);
  (void)calls();
  titleBar->close();
  EXPECT_EQ(calls(), (CallLog{"window.close"}));
  window->events().emit(WindowEvent::closeRequested);  // the close button, Alt+F4, the taskbar
  EXPECT_EQ(calls(), kExit);
}

TEST_F(TitleBarControllerTest, ToggleAsksTheWindowFirst) {
  const auto titleBar = bar();
  (void)calls();
  titleBar->toggleMaximize();
  EXPECT_EQ(calls(), (CallLog{"window.isMaximized", "window.maximize"}));
  window->maximized = true;
  titleBar->toggleMaximize();
  EXPECT_EQ(calls(), (CallLog{"window.isMaximized", "window.unmaximize"}));
  window->failing = {"window.isMaximized"};
  titleBar->toggleMaximize();
  EXPECT_EQ(calls(), (CallLog{"window.isMaximized"})) << "no answer, no change";
}

TEST_F(TitleBarControllerTest, LateOrFailedAnswersLeaveTheStateAlone) {
  window->failing = {"window.isMaximized"};
  window->maximized = true;
  auto titleBar = bar();
  (void)calls();
  EXPECT_FALSE(titleBar->isMaximized()) << "a failed query leaves the state unchanged";

  window->failing.clear();
  window->held = {"window.isMaximized"};
  titleBar = bar();
  (void)calls();
  titleBar.reset();  // the bar goes away before the window answers
  window->heldQueries.back().resolve(true);
  loop.runPending();
  EXPECT_EQ(window->events().listenerCount(), 1U) << "only the tray coordinator still listens";
}

}  // namespace
}  // namespace dravolin
