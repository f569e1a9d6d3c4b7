// What the engine asks of the system around the runner, kept apart from Qt so that the Windows
// side stays small and can be checked with the mingw tool chain alone.
#pragma once

#include <cstdint>

namespace dravolin::engine {

// Makes the view's native window a child of the system's message-only window until the runner
// reparents it into its own window. Nothing to do where there is no such window.
void parkAsChildWindow(std::uintptr_t nativeWindow);

// Points standard output and error at the console the runner has just given the process.
void reopenOutputStreams();

// Ends the runner's message loop: the application has decided to end.
void endRunnerLoop();

}  // namespace dravolin::engine
