#pragma once

#include <functional>
#include <memory>

#include "core/state/observable.h"
#include "features/tray/tray_coordinator.h"
#include "features/tray/window_manager.h"

namespace dravolin {

// The window side of the custom title bar. While a bar exists the window hands every close
// request to the application, which ends through the tray coordinator (icon removed, window
// destroyed) however the close was asked for, minimize-to-tray or not. The maximize button
// follows the window's state.
class TitleBarController {
 public:
  TitleBarController(std::shared_ptr<WindowManager> window, std::shared_ptr<TrayCoordinator> tray);
  ~TitleBarController();
  TitleBarController(const TitleBarController&) = delete;
  TitleBarController& operator=(const TitleBarController&) = delete;

  [[nodiscard]] bool isMaximized() const { return maximized_->value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const bool&)> listener) {
    return maximized_->subscribe(std::move(listener));
  }

  void minimize();
  // The maximize/restore button, and a double click on a drag area.
  void toggleMaximize();
  void close();
  void startDragging();

 private:
  std::shared_ptr<WindowManager> window_;
  std::shared_ptr<TrayCoordinator> tray_;
  // Shared with pending window queries, which drop their answer once the bar is gone.
  std::shared_ptr<Observable<bool>> maximized_ = std::make_shared<Observable<bool>>(false);
  Subscription windowEvents_;
};

}  // namespace dravolin
