#pragma once

#include "runner/windows/engine_library.h"

namespace dravolin::runner {

// Gives the process a console for its diagnostic output: the console of the process that
// started it, or, when there is none and a debugger is attached, a new one with the standard
// output and error reopened on it (and the engine asked to follow). Otherwise the process
// stays without a console, as a GUI program.
void attachConsole(EngineLibrary& engine);

}  // namespace dravolin::runner
