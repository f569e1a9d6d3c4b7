#include "ui/home/quick_settings_model.h"

#include <QVariantList>

#include "features/controls/ddc_ci_unavailable_notice.h"
#include "features/controls/quick_controls_enable_state.h"
#include "features/controls/quick_settings_card_geometry.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

QuickSettingsModel::QuickSettingsModel(
    QuickSettingsVisibleController& visible, QuickSettingsPositionController& position,
    LocalizationModel& localization,
    const std::function<std::unique_ptr<QuickSettingsCardController>(std::function<bool()>)>& makeBody,
    QObject* parent)
    : QObject(parent),
      visible_(visible),
      position_(position),
      localization_(localization) {
  body_ = makeBody([this] { return visible_.state(); });
  onBody();
  visibleSubscription_ = visible_.subscribe([this](const bool&) { Q_EMIT visibleChanged(); });
  positionSubscription_ = position_.subscribe([this](const std::optional<PointF>&) {
    ++positionRevision_;
    Q_EMIT positionChanged();
  });
  bodySubscription_ = body_->subscribe([this](const QuickSettingsBody&) { onBody(); });
  connect(&localization_, &LocalizationModel::localeChanged, this, &QuickSettingsModel::bodyChanged);
}

QuickSettingsModel::~QuickSettingsModel() {
  bodySubscription_ = {};
  if (rows_) rows_->dispose();
}

void QuickSettingsModel::onBody() {
  const auto controls = body_->controls();
  // A weak reference cannot be mistaken for the next controls, wherever those are allocated.
  const bool stillBound = controls != nullptr && controls == boundControls_.lock();
  if (!stillBound) bindRows(controls);
  Q_EMIT bodyChanged();
}

// Each monitor's controls get a list of their own: the rows of the previous monitor go with
// whatever was being typed in them. The old list is ended (a late edit or drag goes nowhere)
// and deleted once the view has let go of it.
void QuickSettingsModel::bindRows(const std::shared_ptr<QuickControlsController>& controls) {
  boundControls_ = controls;
  if (rows_) {
    rows_->dispose();
    rows_->deleteLater();
  }
  rows_ = controls == nullptr ? nullptr : new SettingRowsModel(controls, localization_, this);
}

QuickSettingsModel::BodyKind QuickSettingsModel::bodyKind() const {
  static_assert(static_cast<int>(BodyKind::Controls) == static_cast<int>(QuickSettingsBodyKind::controls));
  return static_cast<BodyKind>(body_->body().kind);
}

QString QuickSettingsModel::monitorName() const {
  const auto& monitor = body_->body().monitor;
  if (!monitor) return {};
  return monitor->name.empty() ? QStringLiteral("—") : toQString(monitor->name);
}

bool QuickSettingsModel::monitorPrimary() const {
  const auto& monitor = body_->body().monitor;
  return monitor && monitor->isPrimary;
}

QVariantMap QuickSettingsModel::notice() const {
  const auto text = ddcCiUnavailableNotice(localization_.localizations());
  QVariantList reasons;
  for (const auto& reason : text.reasons) reasons.append(toQString(reason));
  // What the back-end found in the way on this system, with its fix, where it knows.
  const auto& monitor = body_->body().monitor;
  const auto problem = monitor ? toQString(monitor->ddcCiProblem) : QString();
  return {{"title", toQString(text.title)}, {"hint", toQString(text.hint)}, {"reasons", reasons}, {"problem", problem}};
}

QVariantMap QuickSettingsModel::place(double sceneWidth, double sceneHeight, double anchorX, double anchorY,
                                      double topInset) const {
  const auto placed =
      placeQuickSettingsCard(SizeF{sceneWidth, sceneHeight}, PointF{anchorX, anchorY}, topInset, position_.state());
  return {{"x", placed.topLeft.x},
          {"y", placed.topLeft.y},
          {"originX", placed.scaleOrigin.x},
          {"originY", placed.scaleOrigin.y}};
}

void QuickSettingsModel::drag(double dx, double dy, double sceneWidth, double sceneHeight, double topInset) {
  const auto placed = placeQuickSettingsCard(SizeF{sceneWidth, sceneHeight}, PointF{}, topInset, position_.state());
  position_.applyDelta(PointF{dx, dy}, placed.defaultPosition, placed.maxX, placed.maxY, topInset);
}

double QuickSettingsModel::reveal(double animation) const { return quickSettingsCardReveal(animation); }

bool QuickSettingsModel::acceptsPointer(double animation) const { return quickSettingsCardAcceptsPointer(animation); }

}  // namespace dravolin
