#include <windows.h>

#include <cstdio>

#include "ui/engine/engine_system.h"

namespace dravolin::engine {

void parkAsChildWindow(std::uintptr_t nativeWindow) {
  // The contract hands the runner a child window: a top-level one would show on its own and
  // take a task bar button before the runner reparents it.
  const auto window = reinterpret_cast<HWND>(nativeWindow);
  SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR{WS_POPUP}) | WS_CHILD);
  SetParent(window, HWND_MESSAGE);
}

void reopenOutputStreams() {
  // The library may carry a C run-time of its own (Qt's MSVC build beside a mingw runner),
  // whose streams the runner's reopening does not reach.
  FILE* stream = nullptr;
  (void)freopen_s(&stream, "CONOUT$", "w", stdout);
  (void)freopen_s(&stream, "CONOUT$", "w", stderr);
}

void endRunnerLoop() {
  // The runner's loop sees the quit message, then destroys its window, which takes the
  // channels and this engine with it.
  PostQuitMessage(0);
}

}  // namespace dravolin::engine
