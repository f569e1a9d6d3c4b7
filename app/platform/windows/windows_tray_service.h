#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/loop/event_loop.h"
#include "core/loop/loop_mailbox.h"
#include "features/tray/tray_service.h"
#include "platform/windows/tray_worker_link.h"

namespace dravolin {

// The notification-area icon driven from a worker thread of its own, which owns every Windows
// object of the tray and pumps its window's messages (runTrayWorker on Windows; tests give a
// stand-in). The service talks to it only through a TrayWorkerLink: commands one way, event
// texts the other, arriving on the loop thread. Windows always has a notification area.
class WindowsTrayService final : public TrayService {
 public:
  using Worker = std::function<void(TrayWorkerLink& link)>;

  // How long dispose waits for the worker's "bye" before leaving it behind.
  static constexpr std::chrono::milliseconds kByeWait{500};

  // Starts `worker` on a new thread at once; commands sent before it runs wait for it.
  WindowsTrayService(EventLoop& loop, Worker worker);
  // Asks the worker to shut down (unless dispose did) but does not wait for it; a dispose still
  // waiting for "bye" completes.
  ~WindowsTrayService() override;
  WindowsTrayService(const WindowsTrayService&) = delete;
  WindowsTrayService& operator=(const WindowsTrayService&) = delete;

  [[nodiscard]] bool isAvailable() const override { return true; }
  EventStream<TrayEvent>& events() override;
  // An empty label keeps the one the menu had before ("Show" and "Exit" at first).
  Future<void> showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) override;
  Future<void> hideIcon() override;
  // Asks the worker to remove the icon and end, and completes when it says "bye" or after
  // kByeWait. A worker that has not answered by then (its menu still open, say) is left to
  // finish on its own: it still gets the shutdown, but nothing it reports reaches the service
  // any more.
  Future<void> dispose() override;

 private:
  struct State;

  void send(TrayCommand command);

  EventLoop& loop_;
  // The worker's posts reach the state only through a weak reference.
  std::shared_ptr<State> state_;
  std::shared_ptr<TrayWorkerLink> link_;
};

}  // namespace dravolin
