// The identify overlay on wine's display (one 1920 × 1080 screen under Xvfb): where its window
// lies, its styles, how long it lives, that it leaves the focus where it was, and what it
// puts on the screen.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "core/loop/blocking_event_loop.h"
#include "platform/windows/windows_identify_service.h"
#include "wine_window_support.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using testing_windows::runLoopFor;
using testing_windows::runLoopUntil;
using testing_windows::windowsOfClassPrefix;

constexpr DWORD kOverlayExStyles =
    WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE;
constexpr COLORREF kFrame = 0x3232FF;       // RGB(255, 50, 50)
constexpr COLORREF kBackground = 0x008000;  // RGB(0, 128, 0)

Monitor monitorAt(double x, double y, double width, double height) {
  Monitor monitor;
  monitor.position = PointF{x, y};
  monitor.size = SizeF{width, height};
  return monitor;
}

std::vector<HWND> overlays() { return windowsOfClassPrefix(L"KelvaneIdentifyOverlay_"); }

RECT rectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// A focused window filling the screen in plain green: what the overlay must leave in front and
// show through its middle.
class FocusedWindow {
 public:
  FocusedWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = brush_;
    windowClass.lpszClassName = L"DravolinIdentifyTestWindow";
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, L"DravolinIdentifyTestWindow", L"in front", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(window_);
    SetFocus(window_);
    UpdateWindow(window_);
  }
  ~FocusedWindow() {
    DestroyWindow(window_);
    UnregisterClassW(L"DravolinIdentifyTestWindow", GetModuleHandleW(nullptr));
    DeleteObject(brush_);
  }
  FocusedWindow(const FocusedWindow&) = delete;
  FocusedWindow& operator=(const FocusedWindow&) = delete;

  [[nodiscard]] HWND handle() const { return window_; }

 private:
  HBRUSH brush_ = CreateSolidBrush(kBackground);
  HWND window_ = nullptr;
};

COLORREF screenPixel(int x, int y) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

TEST(WineIdentify, TwoFramesShowTogetherAtTheirMonitorsRectanglesEachForItsOwnOneAndAHalfSeconds) {
  BlockingEventLoop loop;
  WindowsIdentifyService identify(loop);
  const FocusedWindow front;
  ASSERT_EQ(GetForegroundWindow(), front.handle());

  const auto started = std::chrono::steady_clock::now();
  // A monitor left of and above the primary one, then (a little later) the primary one.
  const auto left = identify.flash(monitorAt(-1280.4, -200.5, 1280, 1024));
  ASSERT_TRUE(runLoopUntil(loop, [] { return overlays().size() == 1; }));
  const HWND leftOverlay = overlays().front();
  runLoopFor(loop, 300ms);
  const auto primary = identify.flash(monitorAt(0, 0, 1920, 1080));
  ASSERT_TRUE(runLoopUntil(loop, [] { return overlays().size() == 2; })) << "both frames at once";
  const HWND primaryOverlay = overlays().front() == leftOverlay ? overlays().back() : overlays().front();

  const RECT leftRect = rectOf(leftOverlay);
  EXPECT_EQ((std::vector<LONG>{leftRect.left, leftRect.top, leftRect.right, leftRect.bottom}),
            (std::vector<LONG>{-1280, -201, 0, 823}))
      << "halves round away from zero";
  const RECT primaryRect = rectOf(primaryOverlay);
  EXPECT_EQ((std::vector<LONG>{primaryRect.left, primaryRect.top, primaryRect.right, primaryRect.bottom}),
            (std::vector<LONG>{0, 0, 1920, 1080}));
  for (const HWND overlay : {leftOverlay, primaryOverlay}) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(overlay, GWL_EXSTYLE)) & kOverlayExStyles, kOverlayExStyles);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(overlay, GWL_STYLE)) & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    EXPECT_NE(IsWindowVisible(overlay), 0);
  }
  EXPECT_EQ(GetForegroundWindow(), front.handle()) << "the overlay took the foreground";
  EXPECT_EQ(GetFocus(), front.handle()) << "the overlay took the keyboard focus";
  EXPECT_EQ(WindowFromPoint(POINT{4, 540}), front.handle()) << "a click on the frame reaches the window below";

  ASSERT_TRUE(runLoopUntil(loop, [&] { return left.isReady(); }));
  const auto leftDone = std::chrono::steady_clock::now() - started;
  EXPECT_GE(leftDone, 1500ms);
  EXPECT_LT(leftDone, 2500ms);
  EXPECT_FALSE(IsWindow(leftOverlay));
  EXPECT_FALSE(primary.isReady()) << "each frame ends on its own";
  EXPECT_NE(IsWindow(primaryOverlay), 0);

  ASSERT_TRUE(runLoopUntil(loop, [&] { return primary.isReady(); }));
  EXPECT_FALSE(IsWindow(primaryOverlay));
  EXPECT_THAT(overlays(), ::testing::IsEmpty());
  EXPECT_EQ(GetForegroundWindow(), front.handle());
}

TEST(WineIdentify, OnTheScreenTheFrameIsRedAndItsMiddleShowsTheWindowBelow) {
  BlockingEventLoop loop;
  WindowsIdentifyService identify(loop);
  const FocusedWindow front;
  runLoopFor(loop, 100ms);  // painted
  ASSERT_EQ(screenPixel(960, 540), kBackground) << "GetPixel cannot read wine's screen here";

  const auto flashed = identify.flash(monitorAt(0, 0, 1920, 1080));
  ASSERT_TRUE(runLoopUntil(loop, [] { return overlays().size() == 1; }));
  runLoopFor(loop, 300ms);  // a few frames drawn
  // The outermost and innermost pixels of the frame on each side, and the first ones inside it.
  struct Probe {
    int x;
    int y;
    COLORREF expected;
  };
  const Probe probes[] = {
      {0, 540, kFrame},        {7, 540, kFrame},        {8, 540, kBackground},     // left
      {1919, 540, kFrame},     {1912, 540, kFrame},     {1911, 540, kBackground},  // right
      {960, 0, kFrame},        {960, 7, kFrame},        {960, 8, kBackground},     // top
      {960, 1079, kFrame},     {960, 1072, kFrame},     {960, 1071, kBackground},  // bottom
      {960, 540, kBackground},
  };
  for (const auto& probe : probes) {
    EXPECT_EQ(screenPixel(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
  }
  ASSERT_TRUE(runLoopUntil(loop, [&] { return flashed.isReady(); }));
  runLoopFor(loop, 200ms);  // the window below repaints what was covered
  EXPECT_EQ(screenPixel(0, 540), kBackground) << "the frame is gone";
}

}  // namespace
}  // namespace dravolin
