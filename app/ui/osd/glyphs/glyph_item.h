#pragma once

#include <QColor>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace dravolin {

// What the selector tiles' drawings share: one colour, anti-aliased strokes with rounded ends,
// and a repaint only when something they draw from changed (the tiles animate their colours,
// other property writes must not cost a repaint).
class GlyphItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit GlyphItem(QQuickItem* parent = nullptr);

  [[nodiscard]] QColor color() const { return color_; }
  void setColor(const QColor& color);

  // Sets the render hints itself, so a painter that did not come from the scene graph (a
  // test's image) draws the same.
  void paint(QPainter* painter) final;

 Q_SIGNALS:
  void colorChanged();

 protected:
  // Draws in item coordinates, the size being the item's.
  virtual void draw(QPainter& painter, QSizeF size) const = 0;

  [[nodiscard]] QPen strokePen(qreal width) const;

 private:
  QColor color_{Qt::black};
};

}  // namespace dravolin
