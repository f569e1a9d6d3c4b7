#include "ui/osd/glyphs/connector_glyph.h"

#include <QPainterPath>
#include <algorithm>

namespace dravolin {
namespace {

// The outline and inner details are stroked; only HDMI's bar is filled.
struct ConnectorDrawing {
  QPainterPath stroked;
  QPainterPath filled;
};

// A rounded rectangle whose short ends are half circles.
void addStadium(QPainterPath& path, const QRectF& rect) {
  const qreal radius = std::min(rect.width(), rect.height()) / 2;
  path.addRoundedRect(rect, radius, radius);
}

// A plug with small rounded top corners and both bottom corners cut at 45°, a bar across its
// upper half.
ConnectorDrawing hdmi(qreal w, qreal h, qreal s) {
  const qreal b = 0.07 * w + s / 2;
  const qreal c = 0.18 * h + s / 2;
  const qreal d = h - 2 * c;
  const qreal corner = 0.22 * d;
  const qreal chamfer = 0.42 * d;
  ConnectorDrawing drawing;
  auto& outline = drawing.stroked;
  outline.moveTo(b + corner, c);
  outline.lineTo(w - b - corner, c);
  outline.quadTo(w - b, c, w - b, c + corner);
  outline.lineTo(w - b, h - c - chamfer);
  outline.lineTo(w - b - chamfer, h - c);
  outline.lineTo(b + chamfer, h - c);
  outline.lineTo(b, h - c - chamfer);
  outline.lineTo(b, c + corner);
  outline.quadTo(b, c, b + corner, c);
  outline.closeSubpath();

  const QSizeF bar(0.52 * (w - 2 * b), 0.2 * d);
  const QPointF barCentre(w / 2, c + 0.4 * d);
  addStadium(drawing.filled, QRectF(barCentre - QPointF(bar.width() / 2, bar.height() / 2), bar));
  return drawing;
}

// A plug with three rounded corners and the bottom-left one cut, an open bracket inside,
// slightly right of centre.
ConnectorDrawing displayPort(qreal w, qreal h, qreal s) {
  const qreal b = 0.07 * w + s / 2;
  const qreal c = 0.12 * h + s / 2;
  const qreal d = h - 2 * c;
  const qreal k = 0.18 * d;
  const qreal chamfer = 0.42 * d;
  ConnectorDrawing drawing;
  auto& path = drawing.stroked;
  path.moveTo(b + k, c);
  path.lineTo(w - b - k, c);
  path.quadTo(w - b, c, w - b, c + k);
  path.lineTo(w - b, h - c - k);
  path.quadTo(w - b, h - c, w - b - k, h - c);
  path.lineTo(b + chamfer, h - c);
  path.lineTo(b, h - c - chamfer);
  path.lineTo(b, c + k);
  path.quadTo(b, c, b + k, c);
  path.closeSubpath();

  const qreal inner = w - 2 * b;
  const qreal centreX = b + 1.1 * inner / 2;
  const qreal halfWidth = 0.3 * inner;
  path.moveTo(centreX - halfWidth, c + 0.75 * d);
  path.lineTo(centreX - halfWidth, c + 0.45 * d);
  path.lineTo(centreX + halfWidth, c + 0.45 * d);
  path.lineTo(centreX + halfWidth, c + 0.75 * d);
  return drawing;
}

// A flat stadium with a smaller stadium, the tongue, inside.
ConnectorDrawing typeC(qreal w, qreal h, qreal s) {
  const qreal b = 0.07 * w + s / 2;
  const qreal c = 0.24 * h + s / 2;
  const QRectF shell(QPointF(b, c), QPointF(w - b, h - c));
  const qreal shrink = 0.3 * shell.height();
  ConnectorDrawing drawing;
  addStadium(drawing.stroked, shell);
  addStadium(drawing.stroked, shell.adjusted(shrink, shrink, -shrink, -shrink));
  return drawing;
}

// Any other port: a rounded rectangle with a slot in its middle.
ConnectorDrawing generic(qreal w, qreal h, qreal s) {
  const qreal b = 0.12 * w + s / 2;
  const qreal c = 0.18 * h + s / 2;
  const QRectF body(QPointF(b, c), QPointF(w - b, h - c));
  const QSizeF slot(0.5 * body.width(), 0.28 * body.height());
  ConnectorDrawing drawing;
  drawing.stroked.addRoundedRect(body, 3, 3);
  addStadium(drawing.stroked, QRectF(body.center() - QPointF(slot.width() / 2, slot.height() / 2), slot));
  return drawing;
}

ConnectorDrawing drawingOf(ConnectorClass connector, qreal w, qreal h, qreal s) {
  switch (connector) {
    case ConnectorClass::hdmi: return hdmi(w, h, s);
    case ConnectorClass::displayPort: return displayPort(w, h, s);
    case ConnectorClass::typeC: return typeC(w, h, s);
    case ConnectorClass::generic: break;
  }
  return generic(w, h, s);
}

}  // namespace

ConnectorGlyph::ConnectorGlyph(QQuickItem* parent) : GlyphItem(parent) {}

void ConnectorGlyph::setLabel(const QString& label) {
  if (label == label_) return;
  label_ = label;
  Q_EMIT labelChanged();
  const auto connector = classifyConnector(label.toStdString());
  if (connector == class_) return;
  class_ = connector;
  update();
  Q_EMIT connectorChanged();
}

ConnectorGlyph::Connector ConnectorGlyph::connector() const {
  switch (class_) {
    case ConnectorClass::hdmi: return Connector::Hdmi;
    case ConnectorClass::typeC: return Connector::TypeC;
    case ConnectorClass::displayPort: return Connector::DisplayPort;
    case ConnectorClass::generic: break;
  }
  return Connector::Generic;
}

void ConnectorGlyph::draw(QPainter& painter, QSizeF size) const {
  const qreal s = std::clamp(0.11 * size.height(), 1.6, 2.4);
  const auto drawing = drawingOf(class_, size.width(), size.height(), s);
  painter.strokePath(drawing.stroked, strokePen(s));
  painter.fillPath(drawing.filled, color());
}

}  // namespace dravolin
