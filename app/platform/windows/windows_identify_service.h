#pragma once

#include <memory>

#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"
#include "features/home/identify_service.h"

// The identify overlay on Windows. Windows only.

namespace dravolin {

// Each flash runs on a worker thread of its own with its own window class and window, so
// frames on several monitors show at the same time; only the four integers of the FlashBox go
// to the worker.
class WindowsIdentifyService final : public IdentifyService {
 public:
  explicit WindowsIdentifyService(EventLoop& loop);
  // A flash still running ends on its own; its completion is dropped.
  ~WindowsIdentifyService() override;
  WindowsIdentifyService(const WindowsIdentifyService&) = delete;
  WindowsIdentifyService& operator=(const WindowsIdentifyService&) = delete;

  Future<void> flash(const Monitor& monitor) override;

 private:
  struct Pending;

  EventLoop& loop_;
  std::shared_ptr<LoopMailbox> mailbox_;
  // Workers reach their promise only by id, through a weak reference.
  std::shared_ptr<Pending> pending_;
};

// The worker's part: a layered, click-through, topmost tool window over `box` that never
// takes the focus, whose black is see-through, with an 8-pixel frame in RGB(255, 50, 50)
// drawn along its edges every 33 ms for 1.5 s of real time while its messages are pumped.
// Everything it creates is released on every path; it returns at once when the class or the
// window cannot be created.
void flashSync(const FlashBox& box);

}  // namespace dravolin
