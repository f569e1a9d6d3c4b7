// Window placement on wine's display: the runner's window is moved to the middle of the screen
// under the pointer, keeping its size.

#include <windows.h>

#include <gtest/gtest.h>

#include "contract/runner_window_class.h"
#include "platform/windows/windows_platform.h"

namespace dravolin {
namespace {

TEST(WineWindowPlacement, TheRunnersWindowIsCentredOnTheScreenUnderThePointer) {
  const auto className = reinterpret_cast<const wchar_t*>(RUNNER_WINDOW_CLASS);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  const HWND window = CreateWindowExW(0, className, L"Dravolin", WS_POPUP, 10, 20, 301, 201, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);

  ASSERT_NE(SetCursorPos(100, 100), 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcMonitor;

  centerWindowOnCursorScreen();
  RECT placed{};
  GetWindowRect(window, &placed);
  const LONG left = (area.left + area.right) / 2 - 150;  // 301 / 2 toward zero
  const LONG top = (area.top + area.bottom) / 2 - 100;
  EXPECT_EQ((std::vector<LONG>{placed.left, placed.top, placed.right, placed.bottom}),
            (std::vector<LONG>{left, top, left + 301, top + 201}));

  DestroyWindow(window);
  UnregisterClassW(className, GetModuleHandleW(nullptr));
}

}  // namespace
}  // namespace dravolin
