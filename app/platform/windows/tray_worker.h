#pragma once

#include <cstdint>
#include <memory>

#include "core/loop/event_loop.h"
#include "features/tray/tray_service.h"
#include "platform/windows/tray_worker_link.h"

// The tray's worker thread on Windows. Windows only.

namespace dravolin {

// Shell_NotifyIconW itself.
std::int32_t shellNotifyIcon(std::uint32_t message, NotifyIconDataW* data);

// The body of the thread "kelvane-tray-worker": registers a window class of its own
// ("KelvaneTray_<microseconds>") and a message-only window, then turns its loop (every pending
// message dispatched, 16 ms of sleep, the commands that arrived meanwhile) until told to shut
// down, and cleans up: icon removed, window destroyed, class unregistered, buffers freed,
// "bye" reported. If the class or the window cannot be created it prints a line to the
// standard output and ends without "bye". A left click on the icon reports "restore"; a
// right click opens the two-item menu (blocking the loop until it closes), whose items report
// "restore" and "exit".
void runTrayWorker(TrayWorkerLink& link, const ShellNotifyIcon& notify);

// A started WindowsTrayService over runTrayWorker; tests may record the icon's calls through
// `notify`.
std::shared_ptr<TrayService> createTrayService(EventLoop& loop, ShellNotifyIcon notify = shellNotifyIcon);

}  // namespace dravolin
