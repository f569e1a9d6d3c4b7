// The application library's engine driven the way kelvane.exe drives it on Windows: the calls
// of runner/windows/main.cpp and MainWindow in their order, through the runner's own channel
// code, against the real session over the simulated fleet. Every engine call goes through a
// recording table, so the tests see what the runner did in answer to the engine (a sink
// dropped on cancel) as well as what reached the application's services.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "features/monitors/services/display_events_service.h"
#include "features/shell/instance_events_service.h"
#include "runner/windows/event_channel.h"

namespace dravolin {
namespace {

std::vector<std::string> calls;

// The runner's table, each entry noting the call before passing it on.
const runner::EngineApi kRecordingEngine{
    [](int width, int height, const KelvaneEngineProject* project) {
      calls.emplace_back("create");
      return kelvane_view_controller_create(width, height, project);
    },
    [](KelvaneViewController* controller) {
      calls.emplace_back("destroy controller");
      kelvane_view_controller_destroy(controller);
    },
    &kelvane_view_controller_get_view_window,
    &kelvane_view_controller_force_redraw,
    &kelvane_view_controller_handle_top_level_message,
    &kelvane_engine_reload_system_fonts,
    &kelvane_engine_resync_output_streams,
    &kelvane_engine_set_next_frame_callback,
    [](KelvaneViewController* controller, const char* name, const KelvaneStreamHandler* handler) {
      calls.emplace_back(std::string("create channel ") + name);
      return kelvane_event_channel_create(controller, name, handler);
    },
    [](KelvaneEventChannel* channel) {
      calls.emplace_back("destroy channel");
      kelvane_event_channel_destroy(channel);
    },
    &kelvane_event_sink_success,
    [](KelvaneEventSink* sink) {
      calls.emplace_back("destroy sink");
      kelvane_event_sink_destroy(sink);
    },
};

bool waitUntil(const std::function<bool()>& condition) {
  // Only a bound on a failing run; nothing here depends on how fast a frame comes.
  constexpr qint64 kGiveUpMs = 20000;
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > kGiveUpMs) return false;
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
  }
  return true;
}

// MainWindow's part: create, then the view, the two channels, the first-frame callback and a
// redraw; on destroy the instance channel, the display channel, then the controller.
class RunnerHost {
 public:
  explicit RunnerHost(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  ~RunnerHost() { destroy(); }
  RunnerHost(const RunnerHost&) = delete;
  RunnerHost& operator=(const RunnerHost&) = delete;

  bool create() {
    kRecordingEngine.resyncOutputStreams();  // the console is attached before anything else
    std::vector<const char*> arguments;
    for (const auto& argument : arguments_) arguments.push_back(argument.c_str());
    const KelvaneEngineProject project{L"data/assets", L"data/icudtl.dat", L"data/app.so",
                                       static_cast<int>(arguments.size()), arguments.data()};
    controller_ = kRecordingEngine.createViewController(1280, 720, &project);
    if (controller_ == nullptr) return false;
    view_ = kRecordingEngine.viewWindow(controller_);
    if (view_ == nullptr) return false;
    displayEvents.open(kRecordingEngine, controller_, "kelvane/display_events");
    instanceEvents.open(kRecordingEngine, controller_, "kelvane/instance_events");
    kRecordingEngine.setNextFrameCallback(controller_, &RunnerHost::onFirstFrame, this);
    kRecordingEngine.forceRedraw(controller_);
    return true;
  }

  void destroy() {
    instanceEvents.close();
    displayEvents.close();
    if (controller_ != nullptr) kRecordingEngine.destroyViewController(std::exchange(controller_, nullptr));
  }

  [[nodiscard]] KelvaneViewController* controller() const { return controller_; }
  [[nodiscard]] int firstFrames() const { return firstFrames_; }

  // The Qt window behind the handle the runner was given.
  [[nodiscard]] QQuickWindow* view() const {
    for (QWindow* window : QGuiApplication::allWindows()) {
      if (reinterpret_cast<HWND>(window->winId()) == view_) return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
  }

  runner::EventChannel displayEvents;
  runner::EventChannel instanceEvents;

 private:
  static void onFirstFrame(void* userData) { ++static_cast<RunnerHost*>(userData)->firstFrames_; }

  std::vector<std::string> arguments_;
  KelvaneViewController* controller_ = nullptr;
  HWND view_ = nullptr;
  int firstFrames_ = 0;
};

// What reached the application's services, in order.
struct ServiceRecord {
  ServiceRecord()
      : display(DisplayEventsService::instance().events().listen([this](DisplayEvent event) { displayEvents.push_back(event); })),
        instance(InstanceEventsService::instance().events().listen(
            [this](InstanceEvent event) { instanceEvents.push_back(event); })) {}

  std::vector<DisplayEvent> displayEvents;
  std::vector<InstanceEvent> instanceEvents;
  Subscription display;
  Subscription instance;
};

int countOf(const std::string& call) { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

class EngineHostTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(EngineHostTest, TheRunnersEventsReachTheApplicationAndTheFirstFrameIsReportedOnce) {
  ServiceRecord record;
  RunnerHost host({"--simulate"});
  ASSERT_TRUE(host.create());
  QQuickWindow* view = host.view();
  ASSERT_NE(view, nullptr) << "the handle is not the session's view";

  ASSERT_TRUE(waitUntil([&] { return host.firstFrames() == 1; }));
  int frames = 0;
  QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { ++frames; });
  kRecordingEngine.forceRedraw(host.controller());
  ASSERT_TRUE(waitUntil([&] { return frames >= 1; }));
  kRecordingEngine.forceRedraw(host.controller());
  ASSERT_TRUE(waitUntil([&] { return frames >= 2; }));
  EXPECT_EQ(host.firstFrames(), 1);

  host.displayEvents.send("display");
  host.displayEvents.send("device");
  host.displayEvents.send("resume");
  ASSERT_TRUE(waitUntil([&] { return record.displayEvents.size() == 3; }));
  EXPECT_EQ(record.displayEvents, (std::vector{DisplayEvent::display, DisplayEvent::device, DisplayEvent::resume}));

  view->hide();
  host.instanceEvents.send("activate");
  ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
  EXPECT_EQ(record.instanceEvents, std::vector{InstanceEvent::activate});

  host.destroy();
  EXPECT_EQ(calls, (std::vector<std::string>{"create", "create channel kelvane/display_events",
                                             "create channel kelvane/instance_events", "destroy sink", "destroy channel",
                                             "destroy sink", "destroy channel", "destroy controller"}));
  EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the application the engine started outlives it";
}

TEST_F(EngineHostTest, AnUninstallEndsTheListenersBeforeTheRunnerTearsDown) {
  ServiceRecord record;
  RunnerHost host({"--simulate"});
  ASSERT_TRUE(host.create());

  host.instanceEvents.send("uninstall");
  // The runner drops each sink when the engine cancels its listener.
  ASSERT_TRUE(waitUntil([&] { return countOf("destroy sink") == 2; }));
  EXPECT_EQ(record.instanceEvents, std::vector{InstanceEvent::uninstall});
  EXPECT_EQ(countOf("destroy channel"), 0);

  host.displayEvents.send("display");  // nobody listens: dropped
  QCoreApplication::processEvents();
  host.destroy();
  EXPECT_TRUE(record.displayEvents.empty());
  EXPECT_EQ(countOf("destroy sink"), 2) << "a sink was handed out again or destroyed twice";
}

TEST_F(EngineHostTest, ALaterFrameRequestReplacesOneNotRunYet) {
  RunnerHost host({"--simulate"});
  ASSERT_TRUE(host.create());  // asks for the first frame itself
  int later = 0;
  kRecordingEngine.setNextFrameCallback(
      host.controller(), [](void* count) { ++*static_cast<int*>(count); }, &later);

  ASSERT_TRUE(waitUntil([&] { return later == 1; }));
  int frames = 0;
  QObject::connect(host.view(), &QQuickWindow::frameSwapped, host.view(), [&] { ++frames; });
  kRecordingEngine.forceRedraw(host.controller());
  ASSERT_TRUE(waitUntil([&] { return frames >= 1; }));
  EXPECT_EQ(host.firstFrames(), 0);
  EXPECT_EQ(later, 1);
}

// Arguments the engine cannot run with: it answers NULL, so the runner ends, and leaves no
// application behind.
class EngineRefusalTest : public EngineHostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EngineRefusalTest, TheEngineDoesNotStart) {
  RunnerHost host({GetParam()});
  EXPECT_FALSE(host.create());
  EXPECT_EQ(host.controller(), nullptr);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Arguments, EngineRefusalTest,
                         ::testing::Values("--help", "--simulate=/nonexistent/fleet.json"));

}  // namespace
}  // namespace dravolin

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The session reads and writes its settings: in a folder of this run, never the user's.
  char folder[] = "/tmp/dravolin-engine-host-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", folder, 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(folder);
  return result;
}
