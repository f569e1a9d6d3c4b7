#include "ui/osd/pip_pbp_visualization_model.h"

#include "features/controls/rows/category_body.h"
#include "features/monitors/rules/vcp_texts.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

// The view's enums mirror the diagram's, value for value.
static_assert(static_cast<int>(PipPbpVisualizationModel::Mode::Pbp) == static_cast<int>(PipPbpMode::pbp));
static_assert(static_cast<int>(PipPbpVisualizationModel::Corner::RightBottom) ==
              static_cast<int>(ScreenCorner::rightBottom));

QRectF toQRectF(const DiagramRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

QVariantMap infoRow(const char* icon, const std::string& text) {
  return {{"icon", icon}, {"text", toQString(text)}};
}

}  // namespace

PipPbpVisualizationModel::PipPbpVisualizationModel(std::unique_ptr<PipPbpVisualizationController> controller,
                                                   LocalizationModel& localization, QObject* parent)
    : QObject(parent), controller_(std::move(controller)), localization_(localization) {
  subscription_ = controller_->subscribe([this](const PipPbpValues&) {
    Q_EMIT changed();
    Q_EMIT layoutChanged();
  });
  connect(&localization_, &LocalizationModel::localeChanged, this, &PipPbpVisualizationModel::changed);
}

void PipPbpVisualizationModel::setMonitor(const Monitor& monitor) {
  controller_->setMonitor(monitor);
  Q_EMIT changed();
  Q_EMIT layoutChanged();
}

PipPbpVisualizationModel::Mode PipPbpVisualizationModel::mode() const {
  return static_cast<Mode>(pipPbpModeOf(controller_->state().mode));
}

QString PipPbpVisualizationModel::mainLabel() const {
  return toQString(inputSourceLabel(controller_->state().mainInput));
}

QString PipPbpVisualizationModel::subLabel() const {
  return toQString(inputSourceLabel(controller_->state().subInput));
}

PipPbpVisualizationModel::Corner PipPbpVisualizationModel::pipCorner() const {
  return static_cast<Corner>(pipWindowLayoutOf(controller_->state().layout).corner);
}

PipPbpVisualizationModel::Corner PipPbpVisualizationModel::mainLabelCorner() const {
  return static_cast<Corner>(oppositeCorner(pipWindowLayoutOf(controller_->state().layout).corner));
}

double PipPbpVisualizationModel::pipShare() const { return pipWindowLayoutOf(controller_->state().layout).areaShare; }

QVariantList PipPbpVisualizationModel::infoRows() const {
  const auto& values = controller_->state();
  const auto shown = pipPbpModeOf(values.mode);
  if (!showsSecondPicture(shown)) return {};
  const auto& texts = localization_.localizations();
  QVariantList rows;
  if (shown == PipPbpMode::pbp) {
    rows.append(infoRow("pbpSplit", localizedVcpText(texts, "PBP On")));
  } else {
    rows.append(infoRow("picture_in_picture", localizedVcpText(texts, "PIP On")));
  }
  rows.append(infoRow("volume_up", std::string(audioSourceLabel(values.audio))));
  if (const auto port = kvmPortOf(values.kvm); port != KvmPort::none) {
    rows.append(infoRow("usb", std::string(kvmPortLabel(port))));
  }
  return rows;
}

QString PipPbpVisualizationModel::swapToolTip() const {
  const auto& entry = controller_->switchEntry();
  if (!entry) return {};
  return toQString(localizedVcpText(localization_.localizations(), resolveVcpEntryCaption(*entry)));
}

bool PipPbpVisualizationModel::hdrAdvisory() const {
  return pipPbpShowsHdrAdvisory(controller_->monitor(), controller_->state().mode);
}

void PipPbpVisualizationModel::setArea(const QSizeF& area) {
  if (area == area_) return;
  area_ = area;
  Q_EMIT layoutChanged();
}

PipPbpFrameLayout PipPbpVisualizationModel::frame() const {
  return pipPbpFrameLayout(SizeF{area_.width(), area_.height()}, screenAspect(controller_->monitor().size),
                           showsSecondPicture(pipPbpModeOf(controller_->state().mode)), hasSwap());
}

QRectF PipPbpVisualizationModel::screen() const { return toQRectF(frame().screen); }

QRectF PipPbpVisualizationModel::infoPanel() const {
  const auto panel = frame().infoPanel;
  return panel ? toQRectF(*panel) : QRectF();
}

QRectF PipPbpVisualizationModel::swapColumn() const {
  const auto column = frame().swapColumn;
  return column ? toQRectF(*column) : QRectF();
}

QRectF PipPbpVisualizationModel::pipWindow() const {
  const auto screenRect = frame().screen;
  return toQRectF(pipWindowRect(SizeF{screenRect.width, screenRect.height},
                                pipWindowLayoutOf(controller_->state().layout)));
}

void PipPbpVisualizationModel::swap() { controller_->swap(); }

void PipPbpVisualizationModel::dispose() {
  subscription_.reset();
  controller_->dispose();
}

}  // namespace dravolin
