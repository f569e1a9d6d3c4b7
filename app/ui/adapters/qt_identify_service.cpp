#include "ui/adapters/qt_identify_service.h"

#include <QPainter>
#include <QRasterWindow>
#include <QRegion>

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

struct QtIdentifyService::Frame {
  explicit Frame(EventLoop& loop) : done(loop) {}

  IdentifyFrameWindow window;
  Promise<void> done;
  Timer hideTimer;
};

QtIdentifyService::QtIdentifyService(EventLoop& loop) : loop_(loop) {}

QtIdentifyService::~QtIdentifyService() = default;

Future<void> QtIdentifyService::flash(const Monitor& monitor) {
  const FlashBox box = flashBoxFor(monitor);
  if (box.width <= 2 * kFrameWidth || box.height <= 2 * kFrameWidth) return Future<void>::ready(loop_);

  auto& frame = *frames_.emplace_back(std::make_unique<Frame>(loop_));
  QWindow& window = frame.window;
  window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                  Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
  window.setGeometry(box.x, box.y, box.width, box.height);
  const QRect outer(0, 0, box.width, box.height);
  window.setMask(QRegion(outer).subtracted(outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth)));
  window.show();

  const auto position = std::prev(frames_.end());
  frame.hideTimer = loop_.startTimer(kShowTime, [this, position] {
    const Promise<void> done = (*position)->done;
    frames_.erase(position);  // the window closes with its frame
    done.resolve();
  });
  return frame.done.future();
}

}  // namespace dravolin
