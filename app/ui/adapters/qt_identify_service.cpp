#include "ui/adapters/qt_identify_service.h"

#include <QPainter>
#include <QRasterWindow>
#include <QRegion>
#include <QTimer>

namespace dravolin {
namespace {

class IdentifyFrameWindow final : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), QColor(255, 50, 50));
  }
};

}  // namespace

Future<void> QtIdentifyService::flash(const Monitor& monitor) {
  const FlashBox box = flashBoxFor(monitor);
  if (box.width <= 2 * kFrameWidth || box.height <= 2 * kFrameWidth) return Future<void>::ready(loop_);

  auto* window = new IdentifyFrameWindow;
  window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
  window->setGeometry(box.x, box.y, box.width, box.height);
  const QRect outer(0, 0, box.width, box.height);
  window->setMask(QRegion(outer).subtracted(outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth)));
  window->show();

  Promise<void> promise(loop_);
  auto future = promise.future();
  QTimer::singleShot(kShowMilliseconds, window, [window, promise] {
    window->hide();
    window->deleteLater();
    promise.resolve();
  });
  return future;
}

}  // namespace dravolin
