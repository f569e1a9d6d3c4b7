#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <memory>

#include "features/home/image_mode/image_mode_bar_controller.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// The image mode bar of the selected monitor for the view: a spinner while the image mode (or
// the HDR gate) is being read, "Read failed" with the reason, or the presets with the current
// one selected.
class ImageModeBarModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Image mode bars come from the home model")
  Q_PROPERTY(State state READ state NOTIFY changed)
  Q_PROPERTY(QVariantList options READ options NOTIFY changed)
  Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

 public:
  // QML wants enum keys capitalized.
  enum class State { Loading, ReadFailed, Presets };
  Q_ENUM(State)

  ImageModeBarModel(std::unique_ptr<ImageModeBarController> controller, LocalizationModel& localization,
                    QObject* parent = nullptr);

  [[nodiscard]] State state() const;
  // [{id, label, value}] of the presets offered, labels in the language in effect.
  [[nodiscard]] QVariantList options() const;
  [[nodiscard]] QString selectedId() const;
  [[nodiscard]] QString errorText() const;

  Q_INVOKABLE void select(const QString& id);

  // The bar is no longer shown: its own read is withdrawn. The view may still draw it until
  // it lets go.
  void dispose();

 Q_SIGNALS:
  void changed();

 private:
  std::unique_ptr<ImageModeBarController> controller_;
  LocalizationModel& localization_;
  Subscription subscription_;
};

}  // namespace dravolin
