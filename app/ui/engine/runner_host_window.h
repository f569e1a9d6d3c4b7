#pragma once

#include <cstdint>
#include <memory>

#include "ui/adapters/host_window.h"

namespace dravolin::engine {

// The runner's main window as the application's host window. Kept apart from Qt, like
// engine_system.h; only Windows has one.
class RunnerHostWindow : public HostWindow {
 public:
  // Offered every message of the runner's window before the runner handles it. True when
  // handled; `*result` then holds the window procedure's result.
  virtual bool handleTopLevelMessage(std::uintptr_t window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam, std::intptr_t* result) = 0;
  // The runner has just run its first-frame callback, which hides its window: a window the
  // application has shown already is shown again.
  virtual void afterRunnerFrameCallback() = 0;
  // The runner's window as a native handle (0 when there is none), for the view to be made
  // its child on Qt's side too.
  virtual std::uintptr_t nativeWindow() = 0;
};

// The runner's window on Windows; none elsewhere (the engine's test host has no such window).
std::shared_ptr<RunnerHostWindow> makeRunnerHostWindow();

}  // namespace dravolin::engine
