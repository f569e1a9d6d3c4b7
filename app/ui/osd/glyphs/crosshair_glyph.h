#pragma once

#include "ui/osd/glyphs/glyph_item.h"

namespace dravolin {

// An aim point tile's crosshair: values 1–5 in the monitor's crosshair family (intended size
// 32 × 32); any other value draws nothing. Only a change of value, family or colour repaints it.
class CrosshairGlyph : public GlyphItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)

 public:
  // The crosshair families of the monitors' own menus; QML wants enum keys capitalized.
  enum class Style { Set1, Set2 };
  Q_ENUM(Style)

  explicit CrosshairGlyph(QQuickItem* parent = nullptr);

  [[nodiscard]] int value() const { return value_; }
  void setValue(int value);
  [[nodiscard]] Style style() const { return style_; }
  void setStyle(Style style);

 Q_SIGNALS:
  void valueChanged();
  void styleChanged();

 protected:
  void draw(QPainter& painter, QSizeF size) const override;

 private:
  int value_ = 0;
  Style style_ = Style::Set1;
};

}  // namespace dravolin
