#include "runner/windows/win32_window.h"

#include <utility>

#include "contract/runner_window_class.h"
#include "runner/windows/resources.h"
#include "runner/windows/system_function.h"
#include "runner/windows/title_bar_theme.h"

namespace dravolin::runner {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
const wchar_t* const kWindowClass = reinterpret_cast<const wchar_t*>(RUNNER_WINDOW_CLASS);

constexpr double kBaseDpi = 96.0;
constexpr WORD kArrowCursor = 32512;  // IDC_ARROW, whose macro is the ANSI one here

// The window class lives while any Win32Window object does.
int liveWindows = 0;
bool classRegistered = false;

using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

void registerClassOnce(WNDPROC procedure) {
  if (classRegistered) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(KELVANE_ICON_RESOURCE));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
  windowClass.lpszClassName = kWindowClass;
  classRegistered = RegisterClassW(&windowClass) != 0;
}

void unregisterClass() {
  if (!classRegistered) return;
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  classRegistered = false;
}

// The effective DPI of the monitor nearest to `point`; the base DPI on systems before
// Windows 8.1, which scale every window themselves.
UINT dpiNear(POINT point) {
  static const auto getDpiForMonitor = systemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (getDpiForMonitor != nullptr && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX != 0) {
    return dpiX;
  }
  return static_cast<UINT>(kBaseDpi);
}

// Fractions of a pixel are dropped.
int scaled(int logical, double scale) { return static_cast<int>(logical * scale); }

// Under per-monitor DPI awareness version 1 the title bar and frame follow the DPI only when
// asked. Missing before Windows 10 1607, where nothing can be done about it.
void enableNonClientDpiScaling(HWND window) {
  static const auto enable = systemFunction<EnableNonClientDpiScalingFn>(L"user32.dll", "EnableNonClientDpiScaling");
  if (enable != nullptr) enable(window);
}

}  // namespace

Win32Window::Win32Window() { ++liveWindows; }

Win32Window::~Win32Window() {
  --liveWindows;
  destroy();
}

bool Win32Window::create(const wchar_t* title, Point origin, Size size) {
  destroy();
  registerClassOnce(&Win32Window::windowProcedure);

  const double scale = dpiNear(POINT{origin.x, origin.y}) / kBaseDpi;
  // Not visible yet: the application reveals the window once it is laid out.
  const HWND window = CreateWindowExW(0, kWindowClass, title, WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                                      scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;
  applyTitleBarTheme(window);
  return onCreate();
}

void Win32Window::destroy() {
  onDestroy();
  // Cleared first: the destroy message that DestroyWindow sends finds the window gone.
  if (window_ != nullptr) DestroyWindow(std::exchange(window_, nullptr));
  if (liveWindows == 0) unregisterClass();
}

void Win32Window::setChildContent(HWND content) {
  child_ = content;
  SetParent(content, window_);
  fitChildContent();
  SetFocus(child_);
}

void Win32Window::fitChildContent() {
  const RECT frame = clientArea();
  MoveWindow(child_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

RECT Win32Window::clientArea() const {
  RECT frame{};
  GetClientRect(window_, &frame);
  return frame;
}

bool Win32Window::onCreate() { return true; }

void Win32Window::onDestroy() {}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* that = static_cast<Win32Window*>(creation->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
    enableNonClientDpiScaling(window);
    that->window_ = window;
  } else if (auto* that = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return that->messageHandler(window, message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      window_ = nullptr;
      destroy();
      if (quitOnClose_) PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE:
      if (child_ != nullptr) fitChildContent();
      return 0;

    case WM_ACTIVATE:
      if (child_ != nullptr) SetFocus(child_);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applyTitleBarTheme(window);
      return 0;

    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace dravolin::runner
