#include "ui/osd/glyphs/crosshair_glyph.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace dravolin {
namespace {

// Directions on screen, y growing downwards.
constexpr QPointF kLeft(-1, 0);
constexpr QPointF kRight(1, 0);
constexpr QPointF kUp(0, -1);
constexpr QPointF kDown(0, 1);

// Lengths are fractions of r, half the shorter side, measured from the centre.
class Crosshair {
 public:
  Crosshair(QPointF centre, qreal r) : centre_(centre), r_(r) {}

  // A segment along `direction` (a unit vector) from `from`·r to `to`·r off the centre.
  void arm(QPointF direction, qreal from, qreal to) {
    strokes_.moveTo(at(direction, from));
    strokes_.lineTo(at(direction, to));
  }
  void horizontalArms(qreal from, qreal to) {
    arm(kLeft, from, to);
    arm(kRight, from, to);
  }
  void verticalArms(qreal from, qreal to) {
    arm(kUp, from, to);
    arm(kDown, from, to);
  }
  void axisArms(qreal from, qreal to) {
    horizontalArms(from, to);
    verticalArms(from, to);
  }
  void diagonalArms(qreal from, qreal to) {
    const qreal unit = 1 / std::sqrt(2.0);
    for (const QPointF direction : {QPointF(-unit, -unit), QPointF(unit, -unit), QPointF(-unit, unit),
                                    QPointF(unit, unit)}) {
      arm(direction, from, to);
    }
  }
  // Two lines through the centre, without a gap.
  void cross(qreal halfLength) {
    strokes_.moveTo(at(kLeft, halfLength));
    strokes_.lineTo(at(kRight, halfLength));
    strokes_.moveTo(at(kUp, halfLength));
    strokes_.lineTo(at(kDown, halfLength));
  }
  void circle(qreal radius) { strokes_.addEllipse(centre_, radius * r_, radius * r_); }
  void dot(qreal radius) { dots_.addEllipse(centre_, radius * r_, radius * r_); }
  // An open polyline through points given as offsets (in r) from the centre.
  void polyline(std::initializer_list<QPointF> offsets) {
    bool first = true;
    for (const auto offset : offsets) {
      const QPointF point = centre_ + offset * r_;
      if (first) strokes_.moveTo(point);
      else strokes_.lineTo(point);
      first = false;
    }
  }
  // An L at (±corner, ±corner) whose two legs point back towards the centre.
  void cornerBrackets(qreal corner, qreal leg) {
    for (const qreal sx : {-1.0, 1.0}) {
      for (const qreal sy : {-1.0, 1.0}) {
        polyline({QPointF(sx * (corner - leg), sy * corner), QPointF(sx * corner, sy * corner),
                  QPointF(sx * corner, sy * (corner - leg))});
      }
    }
  }

  [[nodiscard]] const QPainterPath& strokes() const { return strokes_; }
  [[nodiscard]] const QPainterPath& dots() const { return dots_; }

 private:
  [[nodiscard]] QPointF at(QPointF direction, qreal distance) const { return centre_ + direction * (distance * r_); }

  QPointF centre_;
  qreal r_;
  QPainterPath strokes_;
  QPainterPath dots_;
};

void drawSet1(Crosshair& crosshair, int value) {
  switch (value) {
    case 1:  // no upper arm
      crosshair.horizontalArms(0.3, 0.78);
      crosshair.arm(kDown, 0.3, 0.78);
      break;
    case 2:
      crosshair.polyline({QPointF(-0.56, 0.4), QPointF(0, -0.4), QPointF(0.56, 0.4)});
      break;
    case 3:
      crosshair.circle(0.7);
      break;
    case 4:
      crosshair.circle(0.85 * 0.78);
      crosshair.axisArms(0.3, 0.78);
      break;
    case 5:
      crosshair.cross(0.85);
      break;
    default:
      break;
  }
}

void drawSet2(Crosshair& crosshair, int value) {
  switch (value) {
    case 1:
      crosshair.cornerBrackets(0.8, 0.64);
      crosshair.cross(0.5);
      break;
    case 2:
      crosshair.circle(0.58);
      crosshair.axisArms(0.24, 0.92);
      crosshair.dot(0.11);
      break;
    case 3:
      crosshair.circle(0.64);
      crosshair.circle(0.36);
      crosshair.axisArms(0.24, 0.92);
      crosshair.dot(0.11);
      break;
    case 4:  // no circle; the horizontal arms start further out than the vertical ones
      crosshair.horizontalArms(0.42, 0.88);
      crosshair.verticalArms(0.28, 0.79);
      break;
    case 5:
      crosshair.diagonalArms(0.37, 0.8);
      crosshair.dot(0.15);
      break;
    default:
      break;
  }
}

}  // namespace

CrosshairGlyph::CrosshairGlyph(QQuickItem* parent) : GlyphItem(parent) {}

void CrosshairGlyph::setValue(int value) {
  if (value == value_) return;
  value_ = value;
  update();
  Q_EMIT valueChanged();
}

void CrosshairGlyph::setStyle(Style style) {
  if (style == style_) return;
  style_ = style;
  update();
  Q_EMIT styleChanged();
}

void CrosshairGlyph::draw(QPainter& painter, QSizeF size) const {
  const qreal r = std::min(size.width(), size.height()) / 2;
  Crosshair crosshair(QPointF(size.width() / 2, size.height() / 2), r);
  if (style_ == Style::Set1) drawSet1(crosshair, value_);
  else drawSet2(crosshair, value_);
  painter.strokePath(crosshair.strokes(), strokePen(std::clamp(0.13 * r, 1.5, 2.6)));
  painter.fillPath(crosshair.dots(), color());
}

}  // namespace dravolin
