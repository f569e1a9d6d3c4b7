#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include "core/loop/event_loop.h"

namespace dravolin {

// The application's loop: Qt's event loop on the GUI thread. Timers are precise single-shot
// Qt timers; "after the frame" means after the main window has swapped its next frame.
class QtEventLoop final : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void post(Task task) override;
  void postAfterFrame(Task task) override;
  [[nodiscard]] TimePoint now() const override;

  // The window whose frames `postAfterFrame` waits for; without one (or while it is hidden)
  // after-frame tasks run on the next turn of the loop.
  void setFrameWindow(QQuickWindow* window);

 protected:
  void schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) override;

 private:
  void runAfterFrameTasks();

  // Lives on the GUI thread: queued calls aimed at it run there whoever posts them.
  QObject* receiver_;
  QPointer<QQuickWindow> frameWindow_;
  std::vector<Task> afterFrame_;
};

}  // namespace dravolin
