/*
 * Builds no window here: callers get a null pointer to check.
 */
#include "ui/engine/runner_host_window.h"

namespace dravolin::engine {

std::shared_ptr<RunnerHostWindow> makeRunnerHostWindow() { return nullptr; }

}  // namespace dravolin::engine
