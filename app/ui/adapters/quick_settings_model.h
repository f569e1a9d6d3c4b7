#pragma once

#include <QObject>
#include <QVariantMap>
#include <memory>

#include "features/controls/quick_settings_card_controller.h"
#include "features/home/quick_settings_position_controller.h"
#include "features/home/quick_settings_visible_controller.h"
#include "ui/adapters/localization_model.h"
#include "ui/adapters/slider_row_model.h"

namespace dravolin {

// The quick settings card: whether it shows, where it sits, and its body (no monitor, the
// "DDC/CI Not Available" notice, or the brightness and contrast rows of the selected monitor).
class QuickSettingsModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
  Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY bodyChanged)
  Q_PROPERTY(QString monitorName READ monitorName NOTIFY bodyChanged)
  Q_PROPERTY(bool monitorPrimary READ monitorPrimary NOTIFY bodyChanged)
  Q_PROPERTY(QVariantMap notice READ notice NOTIFY bodyChanged)
  Q_PROPERTY(SliderRowModel* brightness READ brightness CONSTANT)
  Q_PROPERTY(SliderRowModel* contrast READ contrast CONSTANT)
  Q_PROPERTY(int positionRevision READ positionRevision NOTIFY positionChanged)

 public:
  QuickSettingsModel(QuickSettingsVisibleController& visible, QuickSettingsPositionController& position,
                     LocalizationModel& localization,
                     const std::function<std::unique_ptr<QuickSettingsCardController>(std::function<bool()>)>& makeBody,
                     QObject* parent = nullptr);
  ~QuickSettingsModel() override;

  [[nodiscard]] bool visible() const { return visible_.state(); }
  [[nodiscard]] QString bodyKind() const;
  [[nodiscard]] QString monitorName() const;
  [[nodiscard]] bool monitorPrimary() const;
  [[nodiscard]] QVariantMap notice() const;
  [[nodiscard]] SliderRowModel* brightness() { return &brightness_; }
  [[nodiscard]] SliderRowModel* contrast() { return &contrast_; }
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
  void onControls(const QuickControlsState& state);

  QuickSettingsVisibleController& visible_;
  QuickSettingsPositionController& position_;
  LocalizationModel& localization_;
  SliderRowModel brightness_;
  SliderRowModel contrast_;
  std::unique_ptr<QuickSettingsCardController> body_;
  std::weak_ptr<QuickControlsController> boundControls_;
  int positionRevision_ = 0;
  Subscription visibleSubscription_;
  Subscription positionSubscription_;
  Subscription bodySubscription_;
  Subscription controlsSubscription_;
};

}  // namespace dravolin
