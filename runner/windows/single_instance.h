#pragma once

#include <windows.h>

namespace dravolin::runner {

// The registered messages a launch broadcasts to the running instance's main window. Each id is
// registered on first use (thread-safe) and reused; 0 when the system refused the name, which
// no message ever matches (see isInstanceMessage).
UINT instanceActivateMessage();
UINT instanceUninstallMessage();

// True when `message` is the registered message `id` (never for a failed registration).
inline bool isInstanceMessage(UINT message, UINT id) { return id != 0 && message == id; }

// The uninstall switch: asks a running instance to exit and waits at most 10 s for it to be
// gone. Returns at once when none runs.
void requestUninstall();

// Makes this process the running instance, holding the single-instance mutex until it ends, or
// asks the instance that already runs to come forward and returns false. When the mutex cannot
// be created at all this process runs anyway: better two instances than none.
bool becomeRunningInstance();

}  // namespace dravolin::runner
