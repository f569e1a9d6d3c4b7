#pragma once

namespace dravolin {

// The class of the runner's main window. The runner registers it; the application finds its
// own top-level window by it (to centre it on the screen under the pointer).
inline constexpr char16_t RUNNER_WINDOW_CLASS[] = u"KelvaneRunnerWindow";

}  // namespace dravolin
