// The application library's side of the Windows runner's engine contract (kelvane_engine.h):
// the runner's calls drive one AppSession and its view. Built on every system so that a host
// playing the runner can drive it where Qt for Windows is not at hand; only engine_system
// differs on Windows.
#ifdef _WIN32
#define KELVANE_ENGINE_IMPLEMENTATION
#endif
#include "contract/kelvane_engine.h"

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/monitors/services/display_events_service.h"
#include "features/shell/instance_events_service.h"
#include "ui/app_options.h"
#include "ui/app_session.h"
#include "ui/app_start.h"
#include "ui/engine/engine_system.h"
#include "ui/engine/runner_host_window.h"
#include "ui/gui_application.h"

namespace {

constexpr char kDisplayEventsChannel[] = "kelvane/display_events";
constexpr char kInstanceEventsChannel[] = "kelvane/instance_events";
constexpr char kProgramName[] = "kelvane";

}  // namespace

struct KelvaneEventSink {
  // Null once the listener is gone or its channel destroyed: a late send goes nowhere.
  KelvaneEventChannel* channel = nullptr;
};

struct KelvaneEventChannel {
  // Null once the controller is destroyed (the runner destroys its channels first).
  KelvaneViewController* controller = nullptr;
  KelvaneStreamHandler handler{};
  // Hands one channel value to the application; empty for a channel the application does not use.
  std::function<void(std::string)> deliver;
  // The current listener's sink, owned by the runner.
  KelvaneEventSink* sink = nullptr;
};

struct KelvaneViewController {
  // Qt keeps a reference to the count and the vector for the application's life.
  std::vector<std::string> argumentText;
  std::vector<char*> argumentPointers;
  int argumentCount = 0;
  // Only when no application existed before: the host's own is left alone.
  std::unique_ptr<dravolin::GuiApplication> application;
  std::unique_ptr<dravolin::QtEventLoop> loop;
  // The runner's window, which shows the view (none outside Windows), and Qt's handle of it,
  // the view's parent: it goes after the session, which takes the view with it.
  std::shared_ptr<dravolin::engine::RunnerHostWindow> host;
  std::unique_ptr<QWindow> hostWindow;
  std::unique_ptr<dravolin::AppSession> session;
  std::vector<KelvaneEventChannel*> channels;

  KelvaneNextFrameCallback frameCallback = nullptr;
  void* frameUserData = nullptr;
  QMetaObject::Connection frameConnection;
};

namespace {

void cancelListener(KelvaneEventChannel& channel) {
  KelvaneEventSink* sink = std::exchange(channel.sink, nullptr);
  if (sink == nullptr) return;
  sink->channel = nullptr;
  // The runner destroys the sink from here.
  channel.handler.onCancel(channel.handler.userData);
}

// The application ends itself (tray, close button, uninstaller): it stops listening at once,
// as the Linux entry detaches, so nothing reaches a session on its way out; then the runner's
// loop ends and the runner tears everything down in its order.
void endApplication(KelvaneViewController& controller) {
  const auto channels = controller.channels;  // copied: the handlers run runner code
  for (KelvaneEventChannel* channel : channels) cancelListener(*channel);
  // Not QCoreApplication::exit: no Qt loop runs here (the runner's does), and it would make
  // every later nested Qt loop return at once while the session winds down.
  dravolin::engine::endRunnerLoop();
}

template <class Service>
std::function<void(std::string)> deliveryTo(dravolin::QtEventLoop& loop, std::shared_ptr<Service> service) {
  // The runner calls from inside its window procedure, possibly while Qt is busy below it; the
  // services expect their values from the loop, as the Linux entry posts them.
  return [&loop, service = std::move(service)](std::string value) {
    loop.post([service, value = std::move(value)] { service->deliver(value); });
  };
}

std::function<void(std::string)> deliveryFor(KelvaneViewController& controller, std::string_view name) {
  auto& container = controller.session->container();
  if (name == kDisplayEventsChannel) return deliveryTo(*controller.loop, container.readShared(dravolin::displayEventsServiceProvider));
  if (name == kInstanceEventsChannel) {
    return deliveryTo(*controller.loop, container.readShared(dravolin::instanceEventsServiceProvider));
  }
  return {};
}

// The loop, the settings and the session with its view, ready to hand to the runner.
void startSession(KelvaneViewController& controller, const dravolin::MonitorSource& monitors) {
  using namespace dravolin;
  controller.loop = std::make_unique<QtEventLoop>();
  auto repository = std::make_shared<SettingsRepository>(*controller.loop, [] { return systemSettingsFolder(); });
  // Settings load at once (a missing or broken file gives the defaults), and the runner needs
  // the view before this call returns.
  const auto loaded = repository->load();
  const AppSettings settings = loaded.result() != nullptr && loaded.result()->ok() ? loaded.result()->value() : AppSettings{};
  KelvaneViewController* raw = &controller;
  controller.host = engine::makeRunnerHostWindow();
  controller.session = std::make_unique<AppSession>(*controller.loop, repository, settings, monitors,
                                                     AppSession::Reveal::afterStartDelay,
                                                     [raw] { endApplication(*raw); }, controller.host);
  QQuickView& view = controller.session->view();
  view.create();
  // The runner makes the view its window's child, and Qt has to know it too: a view Qt takes
  // for a top-level window of its own lost every tap under wine (drags and flicks still
  // worked).
  if (const std::uintptr_t runner = controller.host ? controller.host->nativeWindow() : 0) {
    controller.hostWindow.reset(QWindow::fromWinId(static_cast<WId>(runner)));
    view.setParent(controller.hostWindow.get());
  } else {
    engine::parkAsChildWindow(static_cast<std::uintptr_t>(view.winId()));
  }
  // Shown as a child: it appears with the host window, which the session reveals.
  if (controller.host) view.show();
}

}  // namespace

extern "C" {

KelvaneViewController* kelvane_view_controller_create(int, int, const KelvaneEngineProject* project) {
  using namespace dravolin;
  // The session places and sizes its own window, so the runner's size is not needed: the
  // runner fits the view to its client area once it holds it.
  auto controller = std::make_unique<KelvaneViewController>();
  std::vector<std::string> arguments(project->arguments, project->arguments + project->argumentCount);
  const AppOptions options = parseAppOptions(arguments);
  if (options.help) {
    // Nothing to run: the runner ends as when the engine cannot start.
    std::fputs(kAppUsage, stdout);
    return nullptr;
  }
  const auto monitors = monitorSourceFor(options);
  if (!monitors) return nullptr;

  if (QCoreApplication::instance() == nullptr) {
    controller->argumentText.push_back(kProgramName);
    controller->argumentText.insert(controller->argumentText.end(), arguments.begin(), arguments.end());
    for (auto& text : controller->argumentText) controller->argumentPointers.push_back(text.data());
    controller->argumentPointers.push_back(nullptr);
    controller->argumentCount = static_cast<int>(controller->argumentText.size());
    controller->application = std::make_unique<GuiApplication>(controller->argumentCount, controller->argumentPointers.data());
  }
  configureApplication();

  try {
    startSession(*controller, *monitors);
  } catch (const std::exception& error) {
    // Nothing may cross into the runner's C: it ends as when the engine cannot start.
    std::fprintf(stderr, "kelvane: %s\n", error.what());
    return nullptr;
  }
  return controller.release();
}

void kelvane_view_controller_destroy(KelvaneViewController* controller) {
  QObject::disconnect(controller->frameConnection);
  // Channels the runner left behind can no longer reach the session.
  for (KelvaneEventChannel* channel : controller->channels) {
    channel->controller = nullptr;
    channel->deliver = {};
  }
  controller->session.reset();
  // Deferred deletes and the session's last posted tasks run while the loop and the
  // application still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  controller->loop.reset();
  controller->application.reset();
  delete controller;
}

HWND kelvane_view_controller_get_view_window(KelvaneViewController* controller) {
  if (!controller->session) return nullptr;
  return reinterpret_cast<HWND>(controller->session->view().winId());
}

void kelvane_view_controller_force_redraw(KelvaneViewController* controller) { controller->session->view().update(); }

// The runner's window is the application's window: the host takes what makes it so (its title
// bar, minimum size, close requests, state changes). Display, device, power and instance
// messages reach the application as channel events from the runner, font changes through
// kelvane_engine_reload_system_fonts.
int kelvane_view_controller_handle_top_level_message(KelvaneViewController* controller, HWND window, UINT message,
                                                     WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!controller->host) return 0;
  std::intptr_t handled = 0;
  if (!controller->host->handleTopLevelMessage(reinterpret_cast<std::uintptr_t>(window), message,
                                               static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam),
                                               &handled)) {
    return 0;
  }
  *result = static_cast<LRESULT>(handled);
  return 1;
}

void kelvane_engine_reload_system_fonts(KelvaneViewController* controller) {
  // Qt offers no public rescan of the installed fonts; announcing a changed font database
  // makes text items lay out again with what the platform reports now.
  Q_EMIT qApp->fontDatabaseChanged();
  controller->session->view().update();
}

void kelvane_engine_resync_output_streams(void) { dravolin::engine::reopenOutputStreams(); }

void kelvane_engine_set_next_frame_callback(KelvaneViewController* controller, KelvaneNextFrameCallback callback,
                                            void* userData) {
  controller->frameCallback = callback;
  controller->frameUserData = userData;
  if (controller->frameConnection) return;  // the waiting connection runs whichever request is latest
  QQuickView& view = controller->session->view();
  // frameSwapped may come from the render thread; queued on the view, the runner is called on
  // its own (the GUI) thread, and never from inside Qt's rendering.
  controller->frameConnection = QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [controller] {
        QObject::disconnect(controller->frameConnection);
        controller->frameConnection = {};
        const auto due = std::exchange(controller->frameCallback, nullptr);
        if (due != nullptr) due(std::exchange(controller->frameUserData, nullptr));
        // The runner hides its window after the first frame, which only renders once the window
        // shows: a reveal that came first stands.
        if (controller->host) controller->host->afterRunnerFrameCallback();
      },
      Qt::QueuedConnection);
}

KelvaneEventChannel* kelvane_event_channel_create(KelvaneViewController* controller, const char* name,
                                                  const KelvaneStreamHandler* handler) {
  auto* channel = new KelvaneEventChannel{controller, *handler, deliveryFor(*controller, name), nullptr};
  controller->channels.push_back(channel);
  // The session exists already, so the application listens at once on the channels it uses;
  // others are kept but never listened to.
  if (channel->deliver) {
    channel->sink = new KelvaneEventSink{channel};
    channel->handler.onListen(channel->handler.userData, channel->sink);
  }
  return channel;
}

void kelvane_event_channel_destroy(KelvaneEventChannel* channel) {
  if (channel->sink != nullptr) channel->sink->channel = nullptr;
  if (KelvaneViewController* controller = channel->controller) {
    std::erase(controller->channels, channel);
  }
  delete channel;
}

void kelvane_event_sink_success(KelvaneEventSink* sink, const char* event) {
  KelvaneEventChannel* channel = sink->channel;
  if (channel == nullptr || !channel->deliver) return;
  channel->deliver(event);
}

void kelvane_event_sink_destroy(KelvaneEventSink* sink) {
  if (sink->channel != nullptr && sink->channel->sink == sink) sink->channel->sink = nullptr;
  delete sink;
}

}  // extern "C"
