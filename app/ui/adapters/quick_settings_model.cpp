#include "ui/adapters/quick_settings_model.h"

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
      localization_(localization),
      brightness_(localization, StringKey::quickSettingsBrightness),
      contrast_(localization, StringKey::quickSettingsContrast) {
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

QuickSettingsModel::~QuickSettingsModel() = default;

void QuickSettingsModel::onBody() {
  const auto controls = body_->controls();
  // A weak reference cannot be mistaken for the next controls, wherever those are allocated.
  const bool stillBound = controls != nullptr && controls == boundControls_.lock();
  if (!stillBound) bindRows(controls);
  Q_EMIT bodyChanged();
}

// The rows forget the previous controls, with whatever was being typed for them, and hold the
// new ones only weakly: a late edit or drag after the controls ended goes nowhere.
void QuickSettingsModel::bindRows(const std::shared_ptr<QuickControlsController>& controls) {
  controlsSubscription_ = {};
  boundControls_ = controls;
  const std::weak_ptr<QuickControlsController> weak = controls;
  const auto sendTo = [weak](int code) {
    return [weak, code](std::uint32_t value) {
      if (const auto live = weak.lock()) live->onChanged(code, value);
    };
  };
  brightness_.bind(sendTo(kBrightnessCode));
  contrast_.bind(sendTo(kContrastCode));
  if (controls == nullptr) return;
  onControls(controls->state());
  controlsSubscription_ = controls->subscribe([this](const QuickControlsState& state) { onControls(state); });
}

void QuickSettingsModel::onControls(const QuickControlsState& state) {
  brightness_.update(state.brightness.entry, state.brightness.enable.enabled, state.brightness.enable.reason);
  contrast_.update(state.contrast.entry, state.contrast.enable.enabled, state.contrast.enable.reason);
}

QString QuickSettingsModel::bodyKind() const {
  switch (body_->body().kind) {
    case QuickSettingsBodyKind::noMonitor: return "noMonitor";
    case QuickSettingsBodyKind::ddcCiUnavailable: return "ddcCiUnavailable";
    case QuickSettingsBodyKind::controls: return "controls";
  }
  return "noMonitor";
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
