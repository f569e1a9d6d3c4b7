#include "platform/windows/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "contract/runner_window_class.h"
#include "platform/windows/win_allocator.h"

namespace dravolin {
namespace {

constexpr std::uint32_t kKeepSizeOrderAndActivation = kSwpNoSize | kSwpNoZOrder | kSwpNoActivate;

// Halves truncate toward zero, also for negative sums (a monitor left of or above the
// primary one); 64 bits leave no room for overflow.
std::int32_t centredStart(std::int32_t areaStart, std::int32_t areaEnd, std::int32_t windowStart,
                          std::int32_t windowEnd) {
  const std::int64_t start = (std::int64_t{areaStart} + areaEnd) / 2 - (std::int64_t{windowEnd} - windowStart) / 2;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void centre(Win32Api& win32, WinAllocator& allocator) {
  WinBuffer<Win32Point> cursor(allocator, 1);
  if (win32.getCursorPos(cursor.data()) == 0) return;

  WinBuffer<Win32Rect> probe(allocator, 1);
  probe[0] = Win32Rect{cursor[0].x, cursor[0].y, cursor[0].x + 1, cursor[0].y + 1};
  const Win32Handle monitor = win32.monitorFromRect(probe.data(), kMonitorDefaultToNearest);
  if (monitor == 0) return;

  WinBuffer<MonitorInfoExW> info(allocator, 1);
  info[0].cbSize = sizeof(MonitorInfoExW);
  if (win32.getMonitorInfo(monitor, info.data()) == 0) return;

  const Win32Handle window = win32.findWindow(RUNNER_WINDOW_CLASS, nullptr);
  if (window == 0) return;

  WinBuffer<Win32Rect> bounds(allocator, 1);
  if (win32.getWindowRect(window, bounds.data()) == 0) return;

  const Win32Rect& area = info[0].monitor;
  const Win32Rect& current = bounds[0];
  win32.setWindowPos(window, 0, centredStart(area.left, area.right, current.left, current.right),
                     centredStart(area.top, area.bottom, current.top, current.bottom), 0, 0,
                     kKeepSizeOrderAndActivation);
}

}  // namespace

void centerWindowOnCursorScreen(Win32Api& win32) {
  WinAllocator allocator(win32);
  try {
    centre(win32, allocator);
  } catch (const std::exception&) {
    // A failed allocation or a missing entry point leaves the window where it is.
  }
}

}  // namespace dravolin
