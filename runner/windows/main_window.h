#pragma once

#include <string>
#include <vector>

#include "runner/windows/engine_library.h"
#include "runner/windows/event_channel.h"
#include "runner/windows/win32_window.h"

namespace dravolin::runner {

// What the engine is started with (see KelvaneEngineProject).
struct ApplicationDescription {
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring libraryPath;
  std::vector<std::string> arguments;  // UTF-8
};

// The window that hosts the application: the engine's view is its child content, window
// messages go to the engine first, and a few system and instance messages become events on
// the application's two channels.
class MainWindow : public Win32Window {
 public:
  MainWindow(ApplicationDescription description, EngineLibrary& engine);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

 protected:
  LRESULT messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool onCreate() override;
  void onDestroy() override;

 private:
  static void onFirstFrame(void* userData);

  ApplicationDescription description_;
  EngineLibrary& engine_;
  const EngineApi* api_ = nullptr;
  KelvaneViewController* controller_ = nullptr;
  EventChannel displayEvents_;
  EventChannel instanceEvents_;
};

}  // namespace dravolin::runner
