#include "ui/adapters/application_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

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

}  // namespace dravolin
