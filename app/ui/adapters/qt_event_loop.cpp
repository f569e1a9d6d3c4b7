#include "ui/adapters/qt_event_loop.h"

#include <QPointer>
#include <QTimer>
#include <chrono>

namespace dravolin {

QtEventLoop::QtEventLoop() : receiver_(new QObject) {}

QtEventLoop::~QtEventLoop() { delete receiver_; }

void QtEventLoop::post(Task task) {
  QMetaObject::invokeMethod(receiver_, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

void QtEventLoop::postAfterFrame(Task task) {
  if (!frameWindow_ || !frameWindow_->isExposed()) {
    post(std::move(task));
    return;
  }
  afterFrame_.push_back(std::move(task));
  if (afterFrame_.size() == 1) frameWindow_->update();
}

void QtEventLoop::runAfterFrameTasks() {
  auto tasks = std::move(afterFrame_);
  afterFrame_.clear();
  for (auto& task : tasks) task();
}

TimePoint QtEventLoop::now() const {
  return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

void QtEventLoop::setFrameWindow(QQuickWindow* window) {
  frameWindow_ = window;
  // frameSwapped comes from the render thread; the tasks run on the GUI thread.
  QObject::connect(window, &QQuickWindow::frameSwapped, receiver_, [this] { runAfterFrameTasks(); },
                   Qt::QueuedConnection);
  // A window that goes away or hides will not produce the frame its waiters expect.
  QObject::connect(window, &QWindow::visibleChanged, receiver_, [this](bool visible) {
    if (!visible) runAfterFrameTasks();
  });
}

void QtEventLoop::schedule(TimePoint due, std::shared_ptr<detail::TimerSlot> slot) {
  const auto delay = std::chrono::ceil<std::chrono::milliseconds>(due - now());
  const auto milliseconds = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, delay.count()));
  auto* timer = new QTimer(receiver_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  slot->release = [timer = QPointer<QTimer>(timer)] {
    if (!timer) return;
    timer->stop();
    timer->deleteLater();  // not at once: this may run inside another timer's timeout
  };
  QObject::connect(timer, &QTimer::timeout, timer, [timer, slot] {
    timer->deleteLater();
    slot->release = nullptr;
    if (slot->done) return;
    slot->done = true;
    auto task = std::move(slot->task);
    task();
  });
  timer->start(milliseconds);
}

}  // namespace dravolin
