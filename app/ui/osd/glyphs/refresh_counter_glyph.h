#pragma once

#include <QString>

#include "ui/osd/glyphs/glyph_item.h"

namespace dravolin {

// A refresh-rate number tile's drawing: a frame with "60" in corner 1 (left top), 2 (right
// top), 3 (left bottom) or 4 (right bottom) (intended size 40 × 26); any other corner draws
// nothing. Only a change of corner, colour or font repaints it.
class RefreshCounterGlyph : public GlyphItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int corner READ corner WRITE setCorner NOTIFY cornerChanged)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)

 public:
  explicit RefreshCounterGlyph(QQuickItem* parent = nullptr);

  [[nodiscard]] int corner() const { return corner_; }
  void setCorner(int corner);
  [[nodiscard]] QString fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& family);

 Q_SIGNALS:
  void cornerChanged();
  void fontFamilyChanged();

 protected:
  void draw(QPainter& painter, QSizeF size) const override;

 private:
  int corner_ = 1;
  QString fontFamily_ = QStringLiteral("Xolonium");
};

}  // namespace dravolin
