#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>
#include <memory>

#include "core/loop/event_loop.h"
#include "features/tray/window_manager.h"
#include "ui/adapters/host_window.h"

namespace dravolin {

// The main window as the application drives it: the Qt Quick window itself, or the host window
// that shows it when there is one. Every request is carried out at once, so the futures are
// ready when returned.
class QtWindowManager final : public QObject, public WindowManager {
  Q_OBJECT

 public:
  // `endApplication` runs when the window is destroyed: the window is the application. `host`,
  // when given, is the window users see, and every request goes to it.
  QtWindowManager(EventLoop& loop, QQuickWindow& window, std::function<void()> endApplication,
                  std::shared_ptr<HostWindow> host = {});
  ~QtWindowManager() override;

  EventStream<WindowEvent>& events() override { return events_; }
  Future<void> show() override;
  Future<void> hide() override;
  Future<void> focus() override;
  Future<void> minimize() override;
  Future<void> maximize() override;
  Future<void> unmaximize() override;
  Future<void> restore() override;
  Future<bool> isMaximized() override;
  Future<void> setSkipTaskbar(bool skip) override;
  Future<void> setPreventClose(bool prevent) override;
  Future<void> setTitle(std::string title) override;
  Future<void> close() override;
  Future<void> destroy() override;
  Future<void> startDragging() override;

  // Whether the last startDragging was taken over by the window system. Without a window
  // manager (a bare X server) it is not, and the drag area moves the window itself.
  [[nodiscard]] bool systemMoveStarted() const { return systemMoveStarted_; }

  // Centres the window on the screen under the pointer, on the screen's whole rectangle.
  void centerOnCursorScreen();

  // Stops watching the window; called before the window is destroyed, since its events during
  // destruction come from an object that is no longer a Qt Quick window. Requests do nothing
  // afterwards.
  void releaseWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Future<void> done();
  void onStateChanged(Qt::WindowState state);
  bool onHostEvent(WindowEvent event);

  EventLoop& loop_;
  QPointer<QQuickWindow> window_;
  std::function<void()> endApplication_;
  std::shared_ptr<HostWindow> host_;
  EventStream<WindowEvent> events_;
  bool preventClose_ = false;
  bool systemMoveStarted_ = false;
  Qt::WindowState lastState_ = Qt::WindowNoState;
};

}  // namespace dravolin
