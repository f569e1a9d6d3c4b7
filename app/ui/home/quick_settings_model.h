#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>
#include <memory>

#include "features/controls/quick_settings_card_controller.h"
#include "features/home/quick_settings_position_controller.h"
#include "features/home/quick_settings_visible_controller.h"
#include "ui/adapters/localization_model.h"
#include "ui/rows/setting_rows_model.h"

namespace dravolin {

// The quick settings card: whether it shows, where it sits, and its body (no monitor, the
// "DDC/CI Not Available" notice, or the setting rows of the selected monitor).
class QuickSettingsModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("One quick settings model per session")
  Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
  Q_PROPERTY(BodyKind bodyKind READ bodyKind NOTIFY bodyChanged)
  Q_PROPERTY(QString monitorName READ monitorName NOTIFY bodyChanged)
  Q_PROPERTY(bool monitorPrimary READ monitorPrimary NOTIFY bodyChanged)
  Q_PROPERTY(QVariantMap notice READ notice NOTIFY bodyChanged)
  // The rows of the monitor shown; a new list for each monitor, null without controls.
  Q_PROPERTY(SettingRowsModel* rows READ rows NOTIFY bodyChanged)
  Q_PROPERTY(int positionRevision READ positionRevision NOTIFY positionChanged)

 public:
  enum class BodyKind { NoMonitor, DdcCiUnavailable, Controls };
  Q_ENUM(BodyKind)

  QuickSettingsModel(QuickSettingsVisibleController& visible, QuickSettingsPositionController& position,
                     LocalizationModel& localization,
                     const std::function<std::unique_ptr<QuickSettingsCardController>(std::function<bool()>)>& makeBody,
                     QObject* parent = nullptr);
  ~QuickSettingsModel() override;

  [[nodiscard]] bool visible() const { return visible_.state(); }
  [[nodiscard]] BodyKind bodyKind() const;
  [[nodiscard]] QString monitorName() const;
  [[nodiscard]] bool monitorPrimary() const;
  [[nodiscard]] QVariantMap notice() const;
  [[nodiscard]] SettingRowsModel* rows() const { return rows_; }
  // Changes whenever the stored position does, so the view asks `place` again.
  [[nodiscard]] int positionRevision() const { return positionRevision_; }

  // Where the card sits in a scene of that size: {x, y, originX, originY}, the origin being
  // the anchor in the card's coordinates (the card grows out of it).
  Q_INVOKABLE QVariantMap place(double sceneWidth, double sceneHeight, double anchorX, double anchorY,
                                double topInset) const;
  Q_INVOKABLE void drag(double dx, double dy, double sceneWidth, double sceneHeight, double topInset);
  Q_INVOKABLE void hide() { visible_.hide(); }
  // Scale and opacity at a value of the open animation, and whether the card takes input then.
  Q_INVOKABLE double reveal(double animation) const;
  Q_INVOKABLE bool acceptsPointer(double animation) const;

 Q_SIGNALS:
  void visibleChanged();
  void bodyChanged();
  void positionChanged();

 private:
  void onBody();
  void bindRows(const std::shared_ptr<QuickControlsController>& controls);

  QuickSettingsVisibleController& visible_;
  QuickSettingsPositionController& position_;
  LocalizationModel& localization_;
  std::unique_ptr<QuickSettingsCardController> body_;
  std::weak_ptr<QuickControlsController> boundControls_;
  QPointer<SettingRowsModel> rows_;
  int positionRevision_ = 0;
  Subscription visibleSubscription_;
  Subscription positionSubscription_;
  Subscription bodySubscription_;
};

}  // namespace dravolin
