#pragma once

#include <windows.h>

namespace dravolin::runner {

// A top-level window that follows the DPI of its monitor and the user's light or dark app
// mode in its title bar, and hosts one child window as its content. All windows of this class
// share one window class, registered with the first window and unregistered when the last
// object is gone.
class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, at `origin` with `size` in logical pixels (scaled by the DPI of
  // the monitor nearest to `origin`), replacing a window this object had. False when the window
  // cannot be created or onCreate refuses.
  bool create(const wchar_t* title, Point origin, Size size);

  // Runs onDestroy and destroys the window if there still is one.
  void destroy();

  // Reparents `content` into this window, sizes it to the client area and focuses it.
  void setChildContent(HWND content);

  [[nodiscard]] HWND handle() const { return window_; }

  // Whether destroying the window ends the thread's message loop.
  void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

 protected:
  virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Called once the window exists; returning false fails create.
  virtual bool onCreate();
  // Called when the window goes away; may run more than once.
  virtual void onDestroy();

  // The client area's size.
  [[nodiscard]] RECT clientArea() const;

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Sizes the child content to the client area.
  void fitChildContent();

  bool quitOnClose_ = false;
  HWND window_ = nullptr;
  HWND child_ = nullptr;
};

}  // namespace dravolin::runner
