#pragma once

#include <QString>

#include "features/controls/selectors/connector_class.h"
#include "ui/osd/glyphs/glyph_item.h"

namespace dravolin {

// An input tile's connector, drawn from the option's label: HDMI, DisplayPort, Type-C or a
// generic port (intended size 40 × 24). Only a change of connector or colour repaints it.
class ConnectorGlyph : public GlyphItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
  Q_PROPERTY(Connector connector READ connector NOTIFY connectorChanged)

 public:
  // QML wants enum keys capitalized.
  enum class Connector { Hdmi, TypeC, DisplayPort, Generic };
  Q_ENUM(Connector)

  explicit ConnectorGlyph(QQuickItem* parent = nullptr);

  [[nodiscard]] QString label() const { return label_; }
  void setLabel(const QString& label);
  [[nodiscard]] Connector connector() const;

 Q_SIGNALS:
  void labelChanged();
  void connectorChanged();

 protected:
  void draw(QPainter& painter, QSizeF size) const override;

 private:
  QString label_;
  ConnectorClass class_ = ConnectorClass::generic;
};

}  // namespace dravolin
