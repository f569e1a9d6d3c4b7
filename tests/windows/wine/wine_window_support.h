#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/loop/blocking_event_loop.h"

namespace dravolin::testing_windows {

// A message-only window's parent.
inline HWND messageOnlyParent() { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3)); }

inline std::wstring classNameOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Top-level windows (or, under messageOnlyParent(), message-only ones) whose class name starts
// with `prefix`: the workers' classes end in a time stamp.
inline std::vector<HWND> windowsOfClassPrefix(const std::wstring& prefix, HWND parent = nullptr) {
  std::vector<HWND> found;
  for (HWND window = FindWindowExW(parent, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExW(parent, window, nullptr, nullptr)) {
    if (classNameOf(window).rfind(prefix, 0) == 0) found.push_back(window);
  }
  return found;
}

// Handles this thread's window messages, then runs `loop` until `done` holds, looking again
// every 10 ms (also for what other threads did without posting); false after `limit`.
inline bool runLoopUntil(BlockingEventLoop& loop, const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool timedOut = false;
  Timer tick;
  std::function<void()> look = [&] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) DispatchMessageW(&message);
    timedOut = std::chrono::steady_clock::now() >= deadline;
    if (!timedOut) tick = loop.startTimer(std::chrono::milliseconds(10), look);
  };
  look();
  loop.runUntil([&] { return done() || timedOut; });
  return done();
}

// Lets the loop and this thread's windows run for `duration`.
inline void runLoopFor(BlockingEventLoop& loop, std::chrono::milliseconds duration) {
  runLoopUntil(loop, [] { return false; }, duration);
}

}  // namespace dravolin::testing_windows
