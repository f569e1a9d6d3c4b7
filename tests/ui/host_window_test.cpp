// A session whose view is shown by a host window (the Windows runner's): the window manager
// drives the host, never the view, and the host's reports reach the application.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "features/shell/instance_events_service.h"
#include "platform/sim/default_simulated_fleet.h"
#include "ui/adapters/host_window.h"
#include "ui/app_session.h"

namespace dravolin {
namespace {

class RecordingHost final : public HostWindow {
 public:
  void setSize(int width, int height) override {
    calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  void show() override { calls.emplace_back("show"); }
  void hide() override { calls.emplace_back("hide"); }
  void focus() override { calls.emplace_back("focus"); }
  void minimize() override { calls.emplace_back("minimize"); }
  void maximize() override { calls.emplace_back("maximize"); }
  void restore() override { calls.emplace_back("restore"); }
  bool isMaximized() override { return false; }
  void setSkipTaskbar(bool skip) override { calls.push_back(skip ? "skip taskbar" : "taskbar"); }
  void setTitle(const std::string& title) override { calls.push_back("title " + title); }
  void close() override { calls.emplace_back("close"); }
  bool startDragging() override { return true; }
  void centerOnCursorScreen() override { calls.emplace_back("centre"); }
  void setEventHandler(std::function<bool(WindowEvent)> eventHandler) override { handler = std::move(eventHandler); }

  std::vector<std::string> calls;
  std::function<bool(WindowEvent)> handler;
};

bool waitUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 5000) return false;
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
  }
  return true;
}

class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dravolin-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    auto repository = std::make_shared<SettingsRepository>(loop_, [folder = folder_] { return folder; });
    session_ = std::make_unique<AppSession>(loop_, repository, AppSettings{},
                                            MonitorSource{std::make_shared<SimulatedFleet>(defaultSimulatedFleetConfig())},
                                            AppSession::Reveal::afterStartDelay, [this] { ended_ = true; }, host_);
  }

  void TearDown() override {
    session_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    std::filesystem::remove_all(folder_);
  }

  // The host's calls from `first` on, without the title the shell sets once.
  std::vector<std::string> callsSince(std::size_t first) const {
    std::vector<std::string> calls;
    for (std::size_t i = first; i < host_->calls.size(); ++i) {
      if (host_->calls[i].rfind("title ", 0) != 0) calls.push_back(host_->calls[i]);
    }
    return calls;
  }

  QtEventLoop loop_;
  std::filesystem::path folder_;
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
  std::unique_ptr<AppSession> session_;
  bool ended_ = false;
};

TEST_F(HostWindowTest, TheStartRevealsTheHostWindowNotTheView) {
  EXPECT_TRUE(waitUntil([&] { return !host_->calls.empty() && host_->calls.back() == "focus"; }));
  EXPECT_EQ(callsSince(0), (std::vector<std::string>{"size 1280x880", "hide", "centre", "show", "focus"}));
  EXPECT_FALSE(session_->view().isVisible());
  EXPECT_NE(std::find(host_->calls.begin(), host_->calls.end(), "title Dravolin"), host_->calls.end());
}

TEST_F(HostWindowTest, ASecondLaunchBringsTheHostWindowBack) {
  ASSERT_TRUE(waitUntil([&] { return !host_->calls.empty() && host_->calls.back() == "focus"; }));
  const std::size_t before = host_->calls.size();
  InstanceEventsService::instance().deliver("activate");
  EXPECT_TRUE(waitUntil([&] { return host_->calls.size() > before && host_->calls.back() == "focus"; }));
  EXPECT_EQ(callsSince(before), (std::vector<std::string>{"taskbar", "restore", "show", "focus"}));
  EXPECT_FALSE(ended_);
}

TEST_F(HostWindowTest, TheHostsCloseRequestEndsTheApplicationWithTheWindowKeptUntilThen) {
  ASSERT_TRUE(waitUntil([&] { return !host_->calls.empty() && host_->calls.back() == "focus"; }));
  ASSERT_TRUE(host_->handler);
  // The title bar has turned prevent-close on: the application takes the request over.
  EXPECT_TRUE(host_->handler(WindowEvent::closeRequested));
  EXPECT_TRUE(waitUntil([&] { return ended_; }));
  EXPECT_EQ(host_->calls.back(), "hide");
}

}  // namespace
}  // namespace dravolin
