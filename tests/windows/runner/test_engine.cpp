// A stand-in application library for the Windows runner's tests under wine: data\app.so with
// the functions of kelvane_engine.h over a plain child window. It appends what it receives to
// the file named by KELVANE_TEST_ENGINE_LOG, one line each:
//   create WxH / assets P / icu P / library P / args [A] [B] …   the view controller is created
//   offered NAME WPARAM      a top-level message of interest (display-change, device-change,
//                            power-broadcast, font-change, KELVANE_INSTANCE_*) was offered
//   channel NAME / listen NAME #N / cancel NAME / event NAME #N VALUE
//   sink destroyed NAME #N / channel destroyed NAME / controller destroyed
//   frame, class icon is the executable's icon 101: 0|1, visible before/after the frame
//   callback: 0|1, fonts reloaded, resync output streams, lifetime over
//   ERROR …                  the runner broke the contract (a stale sink used, a sink or channel
//                            leaked or destroyed twice or out of order)
// Sinks are numbered per channel from 1. Objects handed to the runner are never freed, so a
// runner that uses one after destroying it is reported, not undefined.
//
// Behaviour, from the environment:
//   KELVANE_TEST_ENGINE_FAIL=engine|view   no engine (create returns NULL) or no view
//   KELVANE_TEST_ENGINE_LISTEN=none        do not listen at start; the driver makes the engine
//                                          listen and cancel later (kControlMessage)
//   KELVANE_TEST_ENGINE_UNINSTALL=ignore   stay on "uninstall" instead of closing the window
//   KELVANE_TEST_ENGINE_LIFETIME_MS        close the window after this long (default 60000), so
//                                          a forgotten instance ends by itself
//
// A top-level message whose wParam is kClaimedWParam is handled by the engine with the result
// kClaimedResult. The first frame shows the top-level window just before the runner's frame
// callback runs, so a test sees that callback hide it.
#define KELVANE_ENGINE_IMPLEMENTATION
#include "contract/kelvane_engine.h"

#include <cstdlib>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/windows/runner/test_engine_protocol.h"

struct KelvaneEventChannel {
  std::string name;
  KelvaneStreamHandler handler;
  int sinkCount = 0;
  KelvaneEventSink* current = nullptr;
  bool destroyed = false;
};

struct KelvaneEventSink {
  KelvaneEventChannel* channel;
  int number;
  bool destroyed = false;
};

struct KelvaneViewController {
  HWND view = nullptr;
  KelvaneNextFrameCallback frameCallback = nullptr;
  void* frameUserData = nullptr;
  bool firstFrame = true;
  std::deque<KelvaneEventChannel> channels;
  std::deque<KelvaneEventSink> sinks;
};

namespace {

using namespace dravolin::testing_runner;

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr WORD kRunnerIconResource = 101;

KelvaneViewController* theController = nullptr;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string utf8(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string result(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
  result.pop_back();  // the terminating 0
  return result;
}

void log(const std::string& line) {
  const wchar_t* path = _wgetenv(L"KELVANE_TEST_ENGINE_LOG");
  if (path == nullptr || *path == L'\0') return;
  std::ofstream(std::filesystem::path(path), std::ios::app | std::ios::binary) << line << '\n' << std::flush;
}

void error(const std::string& what) { log("ERROR " + what); }

HWND topLevel(HWND view) { return GetAncestor(view, GA_ROOT); }

void closeTopLevel(HWND view) {
  const HWND window = topLevel(view);
  if (window != view) PostMessageW(window, WM_CLOSE, 0, 0);
}

std::string sinkName(const KelvaneEventSink& sink) { return sink.channel->name + " #" + std::to_string(sink.number); }

void listen(KelvaneViewController& controller, KelvaneEventChannel& channel) {
  if (channel.destroyed) return;
  auto& sink = controller.sinks.emplace_back(KelvaneEventSink{&channel, ++channel.sinkCount});
  channel.current = &sink;
  log("listen " + sinkName(sink));
  channel.handler.onListen(channel.handler.userData, &sink);
}

void cancel(KelvaneEventChannel& channel) {
  if (channel.destroyed) return;
  channel.current = nullptr;
  log("cancel " + channel.name);
  channel.handler.onCancel(channel.handler.userData);
}

KelvaneEventChannel* channelNamed(KelvaneViewController& controller, const std::string& name) {
  for (auto& channel : controller.channels) {
    if (channel.name == name && !channel.destroyed) return &channel;
  }
  return nullptr;
}

void renderFrame(KelvaneViewController& controller) {
  log("frame");
  if (controller.frameCallback == nullptr) return;
  const HWND window = topLevel(controller.view);
  if (controller.firstFrame) {
    // The class is the runner's, so only this process can read its icon.
    const auto classIcon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    const HICON executableIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kRunnerIconResource));
    log(std::string("class icon is the executable's icon 101: ") +
        (classIcon != nullptr && classIcon == executableIcon ? "1" : "0"));
    ShowWindow(window, SW_SHOWNA);
  }
  controller.firstFrame = false;
  log(std::string("visible before the frame callback: ") + (IsWindowVisible(window) ? "1" : "0"));
  const auto callback = controller.frameCallback;
  controller.frameCallback = nullptr;
  callback(controller.frameUserData);
  log(std::string("visible after the frame callback: ") + (IsWindowVisible(window) ? "1" : "0"));
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KelvaneViewController* controller = theController;
  if (controller != nullptr && controller->view == window) {
    switch (message) {
      case kFrameMessage:
        renderFrame(*controller);
        return 0;
      case kControlMessage: {
        const char* name = wParam == kInstanceChannel ? kInstanceEvents : kDisplayEvents;
        if (KelvaneEventChannel* channel = channelNamed(*controller, name)) {
          if (lParam == kListen) {
            listen(*controller, *channel);
          } else {
            cancel(*channel);
          }
        }
        return kControlDone;
      }
      case WM_TIMER:
        if (wParam == kLifetimeTimer) {
          KillTimer(window, kLifetimeTimer);
          log("lifetime over");
          closeTopLevel(window);
        }
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HINSTANCE thisLibrary() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&viewProcedure), &module);
  return module;
}

HWND createView(int width, int height) {
  WNDCLASSW viewClass{};
  viewClass.lpfnWndProc = &viewProcedure;
  viewClass.hInstance = thisLibrary();
  viewClass.lpszClassName = kViewClass;
  RegisterClassW(&viewClass);
  return CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr,
                         viewClass.hInstance, nullptr);
}

const char* messageName(UINT message) {
  static const UINT activate = RegisterWindowMessageW(L"KELVANE_INSTANCE_ACTIVATE");
  static const UINT uninstall = RegisterWindowMessageW(L"KELVANE_INSTANCE_UNINSTALL");
  if (message == activate) return "KELVANE_INSTANCE_ACTIVATE";
  if (message == uninstall) return "KELVANE_INSTANCE_UNINSTALL";
  switch (message) {
    case WM_DISPLAYCHANGE:
      return "display-change";
    case WM_DEVICECHANGE:
      return "device-change";
    case WM_POWERBROADCAST:
      return "power-broadcast";
    case WM_FONTCHANGE:
      return "font-change";
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" {

KelvaneViewController* kelvane_view_controller_create(int width, int height, const KelvaneEngineProject* project) {
  log("create " + std::to_string(width) + "x" + std::to_string(height));
  log("assets " + utf8(project->assetsPath));
  log("icu " + utf8(project->icuDataPath));
  log("library " + utf8(project->libraryPath));
  std::string arguments = "args";
  for (int i = 0; i < project->argumentCount; ++i) arguments += " [" + std::string(project->arguments[i]) + "]";
  log(arguments);

  const std::string failure = environment("KELVANE_TEST_ENGINE_FAIL");
  if (failure == "engine") return nullptr;
  auto* controller = new KelvaneViewController;
  theController = controller;
  if (failure != "view") controller->view = createView(width, height);
  if (controller->view != nullptr) {
    const std::string lifetime = environment("KELVANE_TEST_ENGINE_LIFETIME_MS");
    SetTimer(controller->view, kLifetimeTimer, lifetime.empty() ? 60000U : static_cast<UINT>(std::stoul(lifetime)),
             nullptr);
  }
  return controller;
}

void kelvane_view_controller_destroy(KelvaneViewController* controller) {
  for (const auto& channel : controller->channels) {
    if (!channel.destroyed) error("channel " + channel.name + " was never destroyed");
  }
  for (const auto& sink : controller->sinks) {
    if (!sink.destroyed) error("sink " + sinkName(sink) + " was never destroyed");
  }
  if (controller->view != nullptr) DestroyWindow(controller->view);
  controller->view = nullptr;
  log("controller destroyed");
  // Kept, like every object handed out: a late call through it is reported, not undefined.
}

HWND kelvane_view_controller_get_view_window(KelvaneViewController* controller) { return controller->view; }

void kelvane_view_controller_force_redraw(KelvaneViewController* controller) {
  PostMessageW(controller->view, kFrameMessage, 0, 0);
}

int kelvane_view_controller_handle_top_level_message(KelvaneViewController*, HWND, UINT message, WPARAM wParam,
                                                     LPARAM, LRESULT* result) {
  const char* name = messageName(message);
  if (name == nullptr) return 0;
  log(std::string("offered ") + name + " " + std::to_string(wParam));
  if (wParam != kClaimedWParam) return 0;
  *result = kClaimedResult;
  return 1;
}

void kelvane_engine_reload_system_fonts(KelvaneViewController*) { log("fonts reloaded"); }

void kelvane_engine_resync_output_streams(void) { log("resync output streams"); }

void kelvane_engine_set_next_frame_callback(KelvaneViewController* controller, KelvaneNextFrameCallback callback,
                                            void* userData) {
  controller->frameCallback = callback;
  controller->frameUserData = userData;
}

KelvaneEventChannel* kelvane_event_channel_create(KelvaneViewController* controller, const char* name,
                                                  const KelvaneStreamHandler* handler) {
  auto& channel = controller->channels.emplace_back(KelvaneEventChannel{name, *handler});
  log("channel " + channel.name);
  // Like an application that subscribes as soon as it runs, a moment after start-up.
  if (environment("KELVANE_TEST_ENGINE_LISTEN") != "none") {
    const WPARAM which = channel.name == kInstanceEvents ? kInstanceChannel : kDisplayChannel;
    PostMessageW(controller->view, kControlMessage, which, kListen);
  }
  return &channel;
}

void kelvane_event_channel_destroy(KelvaneEventChannel* channel) {
  if (channel->destroyed) {
    error("channel " + channel->name + " destroyed twice");
    return;
  }
  if (channel->current != nullptr && !channel->current->destroyed) {
    error("channel " + channel->name + " destroyed before its sink");
  }
  channel->destroyed = true;
  log("channel destroyed " + channel->name);
}

void kelvane_event_sink_success(KelvaneEventSink* sink, const char* event) {
  if (sink->destroyed || sink->channel->destroyed || sink->channel->current != sink) {
    error("event " + std::string(event) + " sent through the stale sink " + sinkName(*sink));
    return;
  }
  log("event " + sinkName(*sink) + " " + event);
  if (std::string(event) == "uninstall" && environment("KELVANE_TEST_ENGINE_UNINSTALL") != "ignore" &&
      theController != nullptr) {
    // Like the application: it shuts down from its own loop, after this call has returned.
    closeTopLevel(theController->view);
  }
}

void kelvane_event_sink_destroy(KelvaneEventSink* sink) {
  if (sink->destroyed) {
    error("sink " + sinkName(*sink) + " destroyed twice");
    return;
  }
  sink->destroyed = true;
  log("sink destroyed " + sinkName(*sink));
}

}  // extern "C"
