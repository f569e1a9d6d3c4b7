#include "ui/engine/engine_system.h"

namespace dravolin::engine {

// A host outside Windows owns its windows and loop itself (the engine's test host), and its
// streams already are where they should be.
void parkAsChildWindow(std::uintptr_t) {}
void reopenOutputStreams() {}
void endRunnerLoop() {}

}  // namespace dravolin::engine
