#include "ui/osd/glyphs/glyph_item.h"

#include <QPen>

namespace dravolin {

GlyphItem::GlyphItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void GlyphItem::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  Q_EMIT colorChanged();
}

void GlyphItem::paint(QPainter* painter) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::TextAntialiasing);
  draw(*painter, size());
  painter->restore();
}

QPen GlyphItem::strokePen(qreal width) const {
  QPen pen(color_, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace dravolin
