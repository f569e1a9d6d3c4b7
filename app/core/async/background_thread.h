#pragma once

#include <functional>

namespace dravolin {

// Runs `job` on a background thread that nobody waits for: a worker that may outlive its time
// limit (a monitor call that never returns) is simply abandoned. The threads are kept and
// reused: an idle one takes the job, and a new one starts only when all are busy, so one that
// never returns costs one thread and holds up no other job. Threads are never ended or
// detached: with the mingw-w64 pthread library, threads ending while new ones start have been
// seen under wine to leave a new thread that never runs.
void startBackgroundThread(std::function<void()> job);

}  // namespace dravolin
