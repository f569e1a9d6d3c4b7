#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <string>
#include <string_view>

#include "core/theme/argb.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text) { return text.toStdString(); }

inline QColor toQColor(Argb argb) { return QColor::fromRgba(argb); }

inline QPointF toQPointF(PointF point) { return {point.x, point.y}; }

}  // namespace dravolin
