#include "ui/adapters/qt_tray_service.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/adapters/qt_conversions.h"

namespace dravolin {

QIcon applicationIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, QColor(0x3F, 0x51, 0xB5));
    fill.setColorAt(1, QColor(0x1A, 0x23, 0x7E));
    painter.fillPath(tile, fill);
    // A monitor: screen outline and stand.
    painter.setPen(QPen(Qt::white, std::max(1.0, s * 0.07)));
    painter.drawRoundedRect(QRectF(s * 0.18, s * 0.22, s * 0.64, s * 0.42), s * 0.05, s * 0.05);
    painter.drawLine(QPointF(s * 0.5, s * 0.64), QPointF(s * 0.5, s * 0.76));
    painter.drawLine(QPointF(s * 0.34, s * 0.78), QPointF(s * 0.66, s * 0.78));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QtTrayService::QtTrayService(EventLoop& loop) : loop_(loop) {}

QtTrayService::~QtTrayService() { (void)dispose(); }

bool QtTrayService::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

Future<void> QtTrayService::showIcon(std::string exitLabel, std::string showLabel, std::string tooltip) {
  if (disposed_) return Future<void>::ready(loop_);
  if (!icon_) {
    menu_ = std::make_unique<QMenu>();
    menu_->addAction(QString(), [this] { events_.emit(TrayEvent::restore); });
    menu_->addAction(QString(), [this] { events_.emit(TrayEvent::exit); });
    icon_ = std::make_unique<QSystemTrayIcon>(applicationIcon());
    icon_->setContextMenu(menu_.get());
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
        events_.emit(TrayEvent::restore);
      }
    });
  }
  const auto actions = menu_->actions();
  actions[0]->setText(toQString(showLabel));
  actions[1]->setText(toQString(exitLabel));
  icon_->setToolTip(toQString(tooltip));
  icon_->show();
  return Future<void>::ready(loop_);
}

Future<void> QtTrayService::hideIcon() {
  if (icon_) icon_->hide();
  return Future<void>::ready(loop_);
}

Future<void> QtTrayService::dispose() {
  disposed_ = true;
  icon_.reset();
  menu_.reset();
  return Future<void>::ready(loop_);
}

}  // namespace dravolin
