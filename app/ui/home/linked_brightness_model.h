#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include "features/controls/linked_brightness/linked_brightness_controller.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// "Link brightness" in the quick settings card: the switch, the linked slider and each
// monitor's calibration (its brightness at linked 0 % and 100 %).
class LinkedBrightnessModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("One linked brightness model per session")
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  // -1 until a monitor's brightness is known.
  Q_PROPERTY(int level READ level NOTIFY changed)
  // One map per monitor that answers DDC/CI: id, name, atLinked0, atLinked100, enabled and
  // the localized lock reason ("" when it moves).
  Q_PROPERTY(QVariantList monitors READ monitors NOTIFY changed)

 public:
  LinkedBrightnessModel(LinkedBrightnessController& controller, LocalizationModel& localization,
                        QObject* parent = nullptr);

  [[nodiscard]] bool enabled() const { return controller_.state().enabled; }
  [[nodiscard]] int level() const { return controller_.state().level.value_or(-1); }
  [[nodiscard]] QVariantList monitors() const;

  Q_INVOKABLE void setEnabled(bool enabled) { controller_.setEnabled(enabled); }
  Q_INVOKABLE void setLevel(int level) { controller_.setLevel(level); }
  // Typed text of either end; anything but digits keeps the end as it was.
  Q_INVOKABLE void setCalibrationEnd(const QString& monitorId, bool atLinked100, const QString& typed);
  // What the field of an end accepts of `typed`.
  Q_INVOKABLE QString filterEnd(const QString& typed) const;

 Q_SIGNALS:
  void changed();

 private:
  LinkedBrightnessController& controller_;
  LocalizationModel& localization_;
  Subscription subscription_;
};

}  // namespace dravolin
