#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <memory>

#include "features/controls/pip_pbp/pip_pbp_geometry.h"
#include "features/controls/pip_pbp/pip_pbp_visualization_controller.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The PIP/PBP tab's diagram for the view: which windows the screen shows and their inputs,
// the info panel's lines, the swap button, and where each part goes once the view has said
// how much room the panel leaves (`area`).
class PipPbpVisualizationModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The PIP/PBP diagram comes from the OSD cards model")
  Q_PROPERTY(Mode mode READ mode NOTIFY changed)
  Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
  Q_PROPERTY(QString subLabel READ subLabel NOTIFY changed)
  Q_PROPERTY(Corner pipCorner READ pipCorner NOTIFY changed)
  Q_PROPERTY(Corner mainLabelCorner READ mainLabelCorner NOTIFY changed)  // opposite the PIP window
  Q_PROPERTY(double pipShare READ pipShare NOTIFY changed)                // of the screen's area
  // [{icon, text}]: the icon a Material Icons name, or "pbpSplit" for the drawn split icon.
  Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY changed)
  Q_PROPERTY(bool hasSwap READ hasSwap CONSTANT)
  Q_PROPERTY(bool swapEnabled READ swapEnabled NOTIFY changed)
  Q_PROPERTY(QString swapToolTip READ swapToolTip NOTIFY changed)
  Q_PROPERTY(bool hdrAdvisory READ hdrAdvisory NOTIFY changed)
  Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY layoutChanged)
  Q_PROPERTY(QRectF screen READ screen NOTIFY layoutChanged)
  Q_PROPERTY(QRectF infoPanel READ infoPanel NOTIFY layoutChanged)    // empty while absent
  Q_PROPERTY(QRectF swapColumn READ swapColumn NOTIFY layoutChanged)  // empty while absent
  Q_PROPERTY(QRectF pipWindow READ pipWindow NOTIFY layoutChanged)    // in the screen's coordinates

 public:
  // QML wants enum keys capitalized.
  enum class Mode { Off, Pip, Pbp };
  Q_ENUM(Mode)
  enum class Corner { LeftTop, RightTop, LeftBottom, RightBottom };
  Q_ENUM(Corner)

  PipPbpVisualizationModel(std::unique_ptr<PipPbpVisualizationController> controller, LocalizationModel& localization,
                           QObject* parent = nullptr);

  [[nodiscard]] Mode mode() const;
  [[nodiscard]] QString mainLabel() const;
  [[nodiscard]] QString subLabel() const;
  [[nodiscard]] Corner pipCorner() const;
  [[nodiscard]] Corner mainLabelCorner() const;
  [[nodiscard]] double pipShare() const;
  [[nodiscard]] QVariantList infoRows() const;
  [[nodiscard]] bool hasSwap() const { return controller_->switchEntry() != nullptr; }
  [[nodiscard]] bool swapEnabled() const { return controller_->canSwap(); }
  [[nodiscard]] QString swapToolTip() const;
  [[nodiscard]] bool hdrAdvisory() const;

  [[nodiscard]] QSizeF area() const { return area_; }
  void setArea(const QSizeF& area);
  [[nodiscard]] QRectF screen() const;
  [[nodiscard]] QRectF infoPanel() const;
  [[nodiscard]] QRectF swapColumn() const;
  [[nodiscard]] QRectF pipWindow() const;

  // The swap button: ignored while it is disabled.
  Q_INVOKABLE void swap();

  // A new record of the same monitor: the screen's aspect and the HDR advisory follow it.
  void setMonitor(const Monitor& monitor);

  // The card closed: the main input's read is withdrawn; the diagram keeps showing what it
  // showed for the closing animation.
  void dispose();

 Q_SIGNALS:
  void changed();
  void layoutChanged();

 private:
  [[nodiscard]] PipPbpFrameLayout frame() const;

  std::unique_ptr<PipPbpVisualizationController> controller_;
  LocalizationModel& localization_;
  QSizeF area_;
  Subscription subscription_;
};

}  // namespace dravolin
