#include "ui/adapters/qt_window_manager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "ui/adapters/qt_conversions.h"

namespace dravolin {

QtWindowManager::QtWindowManager(EventLoop& loop, QQuickWindow& window, std::function<void()> endApplication,
                                 std::shared_ptr<HostWindow> host)
    : loop_(loop), window_(&window), endApplication_(std::move(endApplication)), host_(std::move(host)) {
  if (host_) {
    host_->setEventHandler([this](WindowEvent event) { return onHostEvent(event); });
    return;
  }
  window.installEventFilter(this);
  connect(&window, &QWindow::windowStateChanged, this, &QtWindowManager::onStateChanged);
}

QtWindowManager::~QtWindowManager() { releaseWindow(); }

void QtWindowManager::releaseWindow() {
  if (host_) std::exchange(host_, nullptr)->setEventHandler({});
  if (!window_) return;
  window_->removeEventFilter(this);
  disconnect(window_, nullptr, this, nullptr);
  window_.clear();
}

Future<void> QtWindowManager::done() { return Future<void>::ready(loop_); }

Future<void> QtWindowManager::show() {
  if (host_) {
    host_->show();
  } else if (window_) {
    window_->show();
  }
  return done();
}

Future<void> QtWindowManager::hide() {
  if (host_) {
    host_->hide();
  } else if (window_) {
    window_->hide();
  }
  return done();
}

Future<void> QtWindowManager::focus() {
  if (host_) {
    host_->focus();
  } else if (window_) {
    window_->raise();
    window_->requestActivate();
  }
  return done();
}

Future<void> QtWindowManager::minimize() {
  if (host_) {
    host_->minimize();
  } else if (window_) {
    window_->showMinimized();
  }
  return done();
}

Future<void> QtWindowManager::maximize() {
  if (host_) {
    host_->maximize();
  } else if (window_) {
    window_->showMaximized();
  }
  return done();
}

Future<void> QtWindowManager::unmaximize() {
  if (host_) {
    host_->restore();
  } else if (window_) {
    window_->showNormal();
  }
  return done();
}

Future<void> QtWindowManager::restore() {
  if (host_) {
    host_->restore();
  } else if (window_) {
    window_->showNormal();
  }
  return done();
}

Future<bool> QtWindowManager::isMaximized() {
  if (host_) return Future<bool>::ready(loop_, host_->isMaximized());
  return Future<bool>::ready(loop_, window_ && window_->windowState() == Qt::WindowMaximized);
}

Future<void> QtWindowManager::setSkipTaskbar(bool skip) {
  if (host_) {
    host_->setSkipTaskbar(skip);
  } else if (window_) {
    // A tool window stays off the taskbar; flags only take effect while hidden or on the next show.
    window_->setFlag(Qt::Tool, skip);
  }
  return done();
}

Future<void> QtWindowManager::setPreventClose(bool prevent) {
  preventClose_ = prevent;
  return done();
}

Future<void> QtWindowManager::setTitle(std::string title) {
  if (host_) {
    host_->setTitle(title);
  } else if (window_) {
    window_->setTitle(toQString(title));
  }
  return done();
}

Future<void> QtWindowManager::close() {
  if (host_) {
    host_->close();
  } else if (window_) {
    window_->close();
  }
  return done();
}

Future<void> QtWindowManager::destroy() {
  preventClose_ = false;
  if (host_) {
    host_->hide();
  } else if (window_) {
    window_->hide();
  }
  endApplication_();
  return done();
}

Future<void> QtWindowManager::startDragging() {
  systemMoveStarted_ = host_ ? host_->startDragging() : window_ && window_->startSystemMove();
  return done();
}

void QtWindowManager::centerOnCursorScreen() {
  if (host_) {
    host_->centerOnCursorScreen();
    return;
  }
  if (!window_) return;
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize size = window_->frameGeometry().size();
  // Centred on the whole screen, not clamped: a window larger than the screen overhangs evenly.
  window_->setFramePosition(QPoint(area.left() + (area.width() - size.width()) / 2,
                                   area.top() + (area.height() - size.height()) / 2));
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && preventClose_) {
    event->ignore();
    events_.emit(WindowEvent::closeRequested);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool QtWindowManager::onHostEvent(WindowEvent event) {
  if (event == WindowEvent::closeRequested && !preventClose_) return false;  // the window closes
  // The host reports from inside its window procedure, possibly while Qt is busy below it; the
  // listeners hear it from the loop.
  loop_.post([self = QPointer<QtWindowManager>(this), event] {
    if (self) self->events_.emit(event);
  });
  return true;
}

void QtWindowManager::onStateChanged(Qt::WindowState state) {
  const auto previous = lastState_;
  lastState_ = state;
  if (state == Qt::WindowMinimized) {
    events_.emit(WindowEvent::minimized);
  } else if (state == Qt::WindowMaximized) {
    events_.emit(WindowEvent::maximized);
  } else if (previous == Qt::WindowMaximized) {
    events_.emit(WindowEvent::unmaximized);
  }
}

}  // namespace dravolin
