/*
 * Presents the linked brightness controller's state to QML and passes calibration edits back to
 * it. No copy of the state is kept: a change of state or language only emits changed(), and the
 * view then reads the properties afresh. The controller and the localization model are held by
 * reference, so both must outlive this object.
 */
#include "ui/home/linked_brightness_model.h"

#include <algorithm>

#include "features/controls/numeric_field.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

LinkedBrightnessModel::LinkedBrightnessModel(LinkedBrightnessController& controller, LocalizationModel& localization,
                                             QObject* parent)
    : QObject(parent), controller_(controller), localization_(localization) {
  subscription_ = controller_.subscribe([this](const LinkedBrightnessState&) { Q_EMIT changed(); });
  // The lock reasons in monitors() are localized, so a new language makes the list stale even when
  // the controller's state stays the same.
  connect(&localization_, &LocalizationModel::localeChanged, this, &LinkedBrightnessModel::changed);
}

QVariantList LinkedBrightnessModel::monitors() const {
  QVariantList list;
  for (const auto& monitor : controller_.state().monitors) {
    list.append(QVariantMap{
        {"id", toQString(monitor.id)},
        {"name", monitor.name.empty() ? QStringLiteral("—") : toQString(monitor.name)},
        {"atLinked0", monitor.calibration.atLinked0},
        {"atLinked100", monitor.calibration.atLinked100},
        {"enabled", monitor.enabled},
        {"reason", monitor.reason ? localization_.vcpReason(toQString(*monitor.reason)) : QString()},
    });
  }
  return list;
}

void LinkedBrightnessModel::setCalibrationEnd(const QString& monitorId, bool atLinked100, const QString& typed) {
  const auto id = toStdString(monitorId);
  const auto& monitors = controller_.state().monitors;
  const auto found = std::find_if(monitors.begin(), monitors.end(), [&](const auto& monitor) { return monitor.id == id; });
  // An id that matches no monitor in the current state is dropped without a word to the view.
  if (found == monitors.end()) return;
  auto calibration = found->calibration;
  // Refers into the local copy, so one end changes and the other is sent back as it was: with ends
  // 10 and 80, an accepted 90 for linked 100 sends 10 and 90.
  auto& end = atLinked100 ? calibration.atLinked100 : calibration.atLinked0;
  const auto commit = commitNumericText(toStdString(typed), static_cast<std::uint32_t>(end),
                                        static_cast<std::uint32_t>(BrightnessCalibration::kMaximum));
  if (!commit.reported) return;
  end = static_cast<int>(*commit.reported);
  controller_.setCalibration(id, calibration);
}

QString LinkedBrightnessModel::filterEnd(const QString& typed) const {
  return toQString(filterNumericInput(toStdString(typed), BrightnessCalibration::kMaximum));
}

}  // namespace dravolin
