#include "runner/windows/main_window.h"

#include <utility>

#include "runner/windows/single_instance.h"

namespace dravolin::runner {
namespace {

constexpr char kDisplayEventsChannel[] = "kelvane/display_events";
constexpr char kInstanceEventsChannel[] = "kelvane/instance_events";

// WM_DEVICECHANGE: a device was added to or removed from the system.
constexpr WPARAM kDeviceNodesChanged = 0x0007;
// WM_POWERBROADCAST: back from sleep, with or without a user present.
constexpr WPARAM kResumeAutomatic = 0x0012;
constexpr WPARAM kResumeSuspend = 0x0007;

}  // namespace

MainWindow::MainWindow(ApplicationDescription description, EngineLibrary& engine)
    : description_(std::move(description)), engine_(engine) {}

// The base destructor could only run the base hooks; the engine must go while this object
// still exists.
MainWindow::~MainWindow() { destroy(); }

bool MainWindow::onCreate() {
  api_ = engine_.api();
  if (api_ == nullptr) return false;

  std::vector<const char*> arguments;
  for (const auto& argument : description_.arguments) arguments.push_back(argument.c_str());
  const KelvaneEngineProject project{description_.assetsPath.c_str(), description_.icuDataPath.c_str(),
                                    description_.libraryPath.c_str(), static_cast<int>(arguments.size()),
                                    arguments.data()};
  const RECT frame = clientArea();
  controller_ = api_->createViewController(frame.right - frame.left, frame.bottom - frame.top, &project);
  if (controller_ == nullptr) return false;
  const HWND view = api_->viewWindow(controller_);
  if (view == nullptr) return false;

  setChildContent(view);
  displayEvents_.open(*api_, controller_, kDisplayEventsChannel);
  instanceEvents_.open(*api_, controller_, kInstanceEventsChannel);
  // The window was created hidden and the application reveals it itself once it is laid out;
  // whatever showed it before the first frame existed is undone then.
  api_->setNextFrameCallback(controller_, &MainWindow::onFirstFrame, this);
  api_->forceRedraw(controller_);
  return true;
}

void MainWindow::onFirstFrame(void* userData) {
  auto& window = *static_cast<MainWindow*>(userData);
  if (window.handle() != nullptr) ShowWindow(window.handle(), SW_HIDE);
}

void MainWindow::onDestroy() {
  instanceEvents_.close();
  displayEvents_.close();
  if (controller_ != nullptr) api_->destroyViewController(std::exchange(controller_, nullptr));
}

LRESULT MainWindow::messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (controller_ != nullptr) {
    LRESULT result = 0;
    if (api_->handleTopLevelMessage(controller_, window, message, wParam, lParam, &result) != 0) return result;
  }

  if (isInstanceMessage(message, instanceActivateMessage())) {
    instanceEvents_.send("activate");
    return 0;
  }
  if (isInstanceMessage(message, instanceUninstallMessage())) {
    instanceEvents_.send("uninstall");
    return 0;
  }
  switch (message) {
    case WM_FONTCHANGE:
      if (controller_ != nullptr) api_->reloadSystemFonts(controller_);
      break;
    case WM_DISPLAYCHANGE:
      displayEvents_.send("display");
      break;
    case WM_POWERBROADCAST:
      if (wParam == kResumeAutomatic || wParam == kResumeSuspend) displayEvents_.send("resume");
      break;
    case WM_DEVICECHANGE:
      if (wParam == kDeviceNodesChanged) displayEvents_.send("device");
      break;
    default:
      break;
  }
  return Win32Window::messageHandler(window, message, wParam, lParam);
}

}  // namespace dravolin::runner
