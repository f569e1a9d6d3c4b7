#include "platform/windows/window_placement.h"

#include "contract/runner_window_class.h"
#include "platform/windows/utf16_strings.h"
#include "windows_test_support.h"

namespace dravolin {
namespace {

using testing_windows::FakeWin32;

constexpr Win32Handle kPrimary = 0x10001;
constexpr Win32Handle kSecondary = 0x10002;
constexpr Win32Handle kMainWindow = 0x20001;

class WindowPlacementTest : public testing_windows::FakeWin32Test {
 protected:
  // A primary 1920 × 1080 monitor, a second one as given, the pointer at `cursor` and the
  // runner's window with `window` as its rectangle.
  void arrange(Win32Rect secondary, Win32Point cursor, Win32Rect window) {
    win32_->displays = {{.handle = kPrimary, .rect = {0, 0, 1920, 1080}}, {.handle = kSecondary, .rect = secondary}};
    win32_->cursor = cursor;
    win32_->windows = {{.handle = kMainWindow, .className = utf16ToUtf8(RUNNER_WINDOW_CLASS), .rect = window}};
  }
};

TEST_F(WindowPlacementTest, TheWindowIsCentredOnTheWholeMonitorUnderThePointer) {
  struct Case {
    const char* name;
    Win32Rect secondary;
    Win32Point cursor;
    Win32Rect window;
    Win32Point expected;
  };
  const Case cases[] = {
      // The work area (taskbar excluded) would give y = 80.
      {"primary", {1920, 0, 3840, 1080}, {5, 5}, {3000, 300, 4280, 1180}, {320, 100}},
      {"left of the primary", {-1280, 0, 0, 1024}, {-1, 1000}, {0, 0, 801, 601}, {-1040, 212}},
      // Odd negative sums: (-1279) / 2 = -639 and (-1023) / 2 = -511 toward zero, not -640 and -512.
      {"above and left, odd sizes", {-1279, -1023, 0, 0}, {-1279, -1023}, {-7, -9, 294, 192}, {-789, -611}},
      {"larger than the monitor", {1920, 0, 3200, 720}, {3199, 719}, {0, 0, 1920, 1080}, {1600, -180}},
      // Outside every monitor (a gap between them): the nearest one.
      {"nearest to the pointer", {2000, 0, 3280, 1024}, {1990, 500}, {0, 0, 400, 300}, {2440, 362}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win32_ = std::make_shared<FakeWin32>();
    arrange(c.secondary, c.cursor, c.window);
    centerWindowOnCursorScreen(*win32_);
    EXPECT_EQ(win32_->windowMoves(),
              (std::vector<FakeWin32::WindowMove>{{kMainWindow, 0, c.expected.x, c.expected.y, 0, 0, 0x15}}));
    EXPECT_EQ(win32_->liveAllocations(), 0U);
    EXPECT_THAT(win32_->misuse(), ::testing::IsEmpty());
  }
}

TEST_F(WindowPlacementTest, AFailedStepMovesNothingAndFreesEveryBuffer) {
  struct Case {
    const char* name;
    void (*breakIt)(FakeWin32&);
  };
  const Case cases[] = {
      {"no pointer", [](FakeWin32& w) { w.cursor.reset(); }},
      {"no monitor", [](FakeWin32& w) { w.displays.clear(); }},
      {"no monitor information", [](FakeWin32& w) { w.displays[0].infoFails = true; }},
      {"no window", [](FakeWin32& w) { w.windows[0].className = "SomeOtherClass"; }},
      {"no window rectangle", [](FakeWin32& w) { w.windows[0].rectFails = true; }},
      {"no memory for the monitor information", [](FakeWin32& w) { w.failAllocationsOf = sizeof(MonitorInfoExW); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win32_ = std::make_shared<FakeWin32>();
    arrange({1920, 0, 3840, 1080}, {100, 100}, {0, 0, 640, 480});
    c.breakIt(*win32_);
    centerWindowOnCursorScreen(*win32_);
    EXPECT_THAT(win32_->windowMoves(), ::testing::IsEmpty());
    EXPECT_EQ(win32_->liveAllocations(), 0U);
    EXPECT_THAT(win32_->misuse(), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace dravolin
