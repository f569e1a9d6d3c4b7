#include "features/shell/title_bar_controller.h"

namespace dravolin {

TitleBarController::TitleBarController(std::shared_ptr<WindowManager> window, std::shared_ptr<TrayCoordinator> tray)
    : window_(std::move(window)), tray_(std::move(tray)) {
  windowEvents_ = window_->events().listen(
      [weak = std::weak_ptr(maximized_), tray = tray_](const WindowEvent& event) {
        switch (event) {
          case WindowEvent::closeRequested:
            (void)tray->exitApp();
            return;
          case WindowEvent::maximized:
          case WindowEvent::unmaximized:
            if (const auto maximized = weak.lock()) maximized->set(event == WindowEvent::maximized);
            return;
          case WindowEvent::minimized:
            return;
        }
      });
  (void)window_->setPreventClose(true).whenSettled([window = window_, weak = std::weak_ptr(maximized_)](const Result<void>&) {
    return window->isMaximized().whenSettled([weak](const Result<bool>& answer) {
      // A failed query leaves the state as it is.
      if (const auto maximized = weak.lock(); maximized && answer.ok()) maximized->set(answer.value());
    });
  });
}

TitleBarController::~TitleBarController() { windowEvents_.reset(); }

void TitleBarController::minimize() { (void)window_->minimize(); }

void TitleBarController::toggleMaximize() {
  (void)window_->isMaximized().then([window = window_](bool maximized) {
    return maximized ? window->unmaximize() : window->maximize();
  });
}

void TitleBarController::close() { (void)window_->close(); }

void TitleBarController::startDragging() { (void)window_->startDragging(); }

}  // namespace dravolin
