#pragma once

#include <functional>
#include <string>

#include "features/tray/window_manager.h"

namespace dravolin {

// The top-level window that shows the view when the view is not a window of its own: the
// Windows runner hosts it as a child of its main window, which is the window users see and the
// one the window manager must drive. Every call acts on that window at once.
class HostWindow {
 public:
  virtual ~HostWindow() = default;

  // Gives the window its size and minimum size, in logical pixels.
  virtual void setSize(int width, int height) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void focus() = 0;
  virtual void minimize() = 0;
  virtual void maximize() = 0;
  virtual void restore() = 0;
  [[nodiscard]] virtual bool isMaximized() = 0;
  virtual void setSkipTaskbar(bool skip) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // Asks the window to close, as its close button would.
  virtual void close() = 0;
  // Moves the window with the pointer while the button is held; false when the system did not
  // take the move over.
  virtual bool startDragging() = 0;
  // Centres the window on the whole rectangle of the monitor under the pointer.
  virtual void centerOnCursorScreen() = 0;

  // What the window reports. For closeRequested the answer says whether the application takes
  // the request over (the window stays); the other events' answers are ignored.
  virtual void setEventHandler(std::function<bool(WindowEvent)> handler) = 0;
};

}  // namespace dravolin
