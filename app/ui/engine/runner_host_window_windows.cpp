#include <windows.h>

#include <utility>

#include "contract/runner_window_class.h"
#include "platform/windows/system_library.h"
#include "platform/windows/utf16_strings.h"
#include "platform/windows/windows_platform.h"
#include "ui/engine/runner_host_window.h"

namespace dravolin::engine {
namespace {

constexpr double kBaseDpi = 96.0;
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

class RunnerWindow final : public RunnerHostWindow {
 public:
  void setSize(int width, int height) override {
    minimumSize_ = SIZE{width, height};
    if (const HWND runner = window()) {
      const double scale = scaleOf(runner);
      SetWindowPos(runner, nullptr, 0, 0, scaled(width, scale), scaled(height, scale),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  void show() override { showAs(SW_SHOW); }

  void hide() override {
    shown_ = false;
    if (const HWND runner = window()) ShowWindow(runner, SW_HIDE);
  }

  void focus() override {
    if (const HWND runner = window()) SetForegroundWindow(runner);
  }

  void minimize() override {
    if (const HWND runner = window()) ShowWindow(runner, SW_MINIMIZE);
  }

  void maximize() override { showAs(SW_MAXIMIZE); }
  void restore() override { showAs(SW_RESTORE); }

  bool isMaximized() override {
    const HWND runner = window();
    return runner != nullptr && IsZoomed(runner) != 0;
  }

  void setSkipTaskbar(bool skip) override {
    const HWND runner = window();
    if (runner == nullptr) return;
    // A tool window has no taskbar button; the change shows the next time the window is shown.
    LONG_PTR style = GetWindowLongPtrW(runner, GWL_EXSTYLE);
    style = skip ? (style | WS_EX_TOOLWINDOW) & ~LONG_PTR{WS_EX_APPWINDOW}
                 : (style | WS_EX_APPWINDOW) & ~LONG_PTR{WS_EX_TOOLWINDOW};
    SetWindowLongPtrW(runner, GWL_EXSTYLE, style);
  }

  void setTitle(const std::string& title) override {
    if (const HWND runner = window()) {
      const std::u16string text = utf8ToUtf16(title);
      SetWindowTextW(runner, reinterpret_cast<const wchar_t*>(text.c_str()));
    }
  }

  void close() override {
    if (const HWND runner = window()) PostMessageW(runner, WM_CLOSE, 0, 0);
  }

  bool startDragging() override {
    const HWND runner = window();
    if (runner == nullptr) return false;
    // The view holds the pointer; the system's move loop takes it over as if the caption had
    // been pressed, and returns when the button is released.
    ReleaseCapture();
    SendMessageW(runner, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
  }

  void centerOnCursorScreen() override { centerWindowOnCursorScreen(); }

  void setEventHandler(std::function<bool(WindowEvent)> handler) override { handler_ = std::move(handler); }

  bool handleTopLevelMessage(std::uintptr_t window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                             std::intptr_t* result) override {
    const auto runner = reinterpret_cast<HWND>(window);
    switch (message) {
      case WM_NCCALCSIZE:
        if (wParam == 0) return false;
        *result = hideCaption(runner, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
        return true;
      case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const double scale = scaleOf(runner);
        limits->ptMinTrackSize = POINT{scaled(minimumSize_.cx, scale), scaled(minimumSize_.cy, scale)};
        *result = 0;
        return true;
      }
      case WM_CLOSE:
        if (!handler_ || !handler_(WindowEvent::closeRequested)) return false;
        *result = 0;
        return true;
      case WM_SIZE:
        reportSize(static_cast<WPARAM>(wParam));
        return false;  // the runner fits its view to the new size
      default:
        return false;
    }
  }

  std::uintptr_t nativeWindow() override { return reinterpret_cast<std::uintptr_t>(window()); }

  void afterRunnerFrameCallback() override {
    const HWND runner = window();
    if (shown_ && runner != nullptr) ShowWindow(runner, SW_SHOW);
  }

 private:
  // The runner's main window: this process's window of the runner's class.
  static HWND window() {
    const HWND runner = FindWindowW(reinterpret_cast<const wchar_t*>(RUNNER_WINDOW_CLASS), nullptr);
    DWORD process = 0;
    if (runner == nullptr || GetWindowThreadProcessId(runner, &process) == 0 || process != GetCurrentProcessId()) {
      return nullptr;
    }
    return runner;
  }

  static double scaleOf(HWND runner) {
    static const auto getDpiForWindow = [] {
      const HMODULE user32 = loadSystemLibrary(L"user32.dll");
      return user32 == nullptr ? nullptr
                               : reinterpret_cast<GetDpiForWindowFn>(
                                     reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
    }();
    const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(runner) : 0;
    return dpi != 0 ? dpi / kBaseDpi : 1.0;
  }

  // Fractions of a pixel are dropped, as the runner scales its window.
  static int scaled(long logical, double scale) { return static_cast<int>(logical * scale); }

  // The application draws its own title bar: the client area reaches up to the window's top
  // edge, and the sizing frame stays on the other three sides. A maximized window reaches past
  // the monitor by its frame, which is kept off the top as well.
  static LRESULT hideCaption(HWND runner, WPARAM wParam, LPARAM lParam) {
    auto* sizes = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    const LONG top = sizes->rgrc[0].top;
    const LRESULT result = DefWindowProcW(runner, WM_NCCALCSIZE, wParam, lParam);
    sizes->rgrc[0].top = top;
    if (IsZoomed(runner) != 0) sizes->rgrc[0].top += GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    return result;
  }

  void showAs(int command) {
    shown_ = true;
    const HWND runner = window();
    if (runner == nullptr) return;
    if (!framed_) {
      // The runner offers its messages only once the engine has started, so the frame without
      // a title bar (hideCaption) is asked for when the window first shows.
      framed_ = true;
      SetWindowPos(runner, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ShowWindow(runner, command);
  }

  void reportSize(WPARAM kind) {
    const bool wasMaximized = std::exchange(maximized_, kind == SIZE_MAXIMIZED);
    if (!handler_) return;
    if (kind == SIZE_MINIMIZED) {
      handler_(WindowEvent::minimized);
    } else if (kind == SIZE_MAXIMIZED && !wasMaximized) {
      handler_(WindowEvent::maximized);
    } else if (kind == SIZE_RESTORED && wasMaximized) {
      handler_(WindowEvent::unmaximized);
    }
  }

  SIZE minimumSize_{0, 0};
  // Whether the application has shown the window (and not hidden it since).
  bool shown_ = false;
  bool framed_ = false;
  bool maximized_ = false;
  std::function<bool(WindowEvent)> handler_;
};

}  // namespace

std::shared_ptr<RunnerHostWindow> makeRunnerHostWindow() { return std::make_shared<RunnerWindow>(); }

}  // namespace dravolin::engine
