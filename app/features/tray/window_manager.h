#pragma once

#include <string>

#include "core/async/future.h"
#include "core/providers/provider_container.h"
#include "features/monitors/state/event_stream.h"

namespace dravolin {

// What the window tells the application. With prevent-close on, a close request (the close
// button, Alt+F4, the taskbar) arrives here instead of closing the window.
enum class WindowEvent { closeRequested, maximized, unmaximized, minimized };

// The application's main window, as far as the application drives it. Operations complete when
// the window has carried them out; a failure comes back in the future, never as an exception.
class WindowManager {
 public:
  virtual ~WindowManager() = default;

  virtual EventStream<WindowEvent>& events() = 0;

  virtual Future<void> show() = 0;
  virtual Future<void> hide() = 0;
  virtual Future<void> focus() = 0;
  virtual Future<void> minimize() = 0;
  virtual Future<void> maximize() = 0;
  virtual Future<void> unmaximize() = 0;
  virtual Future<void> restore() = 0;
  virtual Future<bool> isMaximized() = 0;
  virtual Future<void> setSkipTaskbar(bool skip) = 0;
  virtual Future<void> setPreventClose(bool prevent) = 0;
  virtual Future<void> setTitle(std::string title) = 0;
  // Asks the window to close: with prevent-close on, only a close request event follows.
  virtual Future<void> close() = 0;
  // Destroys the window, which ends the application.
  virtual Future<void> destroy() = 0;
  // Lets the user move the window with the pointer button still held.
  virtual Future<void> startDragging() = 0;
};

// Start-up supplies the window.
inline const Provider<WindowManager> windowManagerProvider{
    "windowManagerProvider", [](ProviderContainer&) -> std::shared_ptr<WindowManager> {
      throw UnimplementedError("windowManagerProvider must be overridden");
    }};

}  // namespace dravolin
