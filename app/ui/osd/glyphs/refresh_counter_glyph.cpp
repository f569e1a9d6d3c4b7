#include "ui/osd/glyphs/refresh_counter_glyph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

namespace dravolin {
namespace {

// The text's outline is taken at this size and scaled down, so the counter keeps its exact
// fractional size (font pixel sizes are whole numbers) at every device pixel ratio.
constexpr int kOutlinePixelSize = 100;

bool onRight(int corner) { return corner == 2 || corner == 4; }
bool atBottom(int corner) { return corner == 3 || corner == 4; }

QPainterPath frame(QSizeF size, qreal stroke) {
  QPainterPath path;
  const qreal inset = stroke / 2;
  path.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset), 2.5, 2.5);
  return path;
}

// "60" in a line box exactly as high as the font size (ascent and descent shrunk in
// proportion), its box `inset` from the item's edges in the given corner.
QPainterPath counterText(QSizeF size, qreal inset, int corner, const QString& family) {
  QFont font(family);
  font.setPixelSize(kOutlinePixelSize);
  font.setBold(true);
  const QString text = QStringLiteral("60");
  const QFontMetricsF metrics(font);
  QPainterPath outline;
  outline.addText(0, 0, font, text);

  const qreal fontSize = 0.4 * size.height();
  const qreal scale = fontSize / kOutlinePixelSize;
  const qreal lineShare = fontSize / (metrics.ascent() + metrics.descent());
  const qreal x = onRight(corner) ? size.width() - inset - metrics.horizontalAdvance(text) * scale : inset;
  const qreal baseline = atBottom(corner) ? size.height() - inset - metrics.descent() * lineShare
                                          : inset + metrics.ascent() * lineShare;
  return QTransform::fromTranslate(x, baseline).scale(scale, scale).map(outline);
}

}  // namespace

RefreshCounterGlyph::RefreshCounterGlyph(QQuickItem* parent) : GlyphItem(parent) {}

void RefreshCounterGlyph::setCorner(int corner) {
  if (corner == corner_) return;
  corner_ = corner;
  update();
  Q_EMIT cornerChanged();
}

void RefreshCounterGlyph::setFontFamily(const QString& family) {
  if (family == fontFamily_) return;
  fontFamily_ = family;
  update();
  Q_EMIT fontFamilyChanged();
}

void RefreshCounterGlyph::draw(QPainter& painter, QSizeF size) const {
  if (corner_ < 1 || corner_ > 4) return;
  const qreal stroke = std::clamp(0.06 * std::min(size.width(), size.height()), 1.0, 1.6);
  painter.strokePath(frame(size, stroke), strokePen(stroke));
  painter.fillPath(counterText(size, stroke + 1.5, corner_, fontFamily_), color());
}

}  // namespace dravolin
