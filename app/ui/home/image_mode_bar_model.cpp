#include "ui/home/image_mode_bar_model.h"

#include "features/monitors/rules/vcp_texts.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {

// The view's states mirror the controller's, value for value.
static_assert(static_cast<int>(ImageModeBarModel::State::Presets) == static_cast<int>(ImageModeBarStatus::presets));
static_assert(static_cast<int>(ImageModeBarModel::State::ReadFailed) ==
              static_cast<int>(ImageModeBarStatus::readFailed));

ImageModeBarModel::ImageModeBarModel(std::unique_ptr<ImageModeBarController> controller,
                                     LocalizationModel& localization, QObject* parent)
    : QObject(parent), controller_(std::move(controller)), localization_(localization) {
  subscription_ = controller_->subscribe([this](const ImageModeBarState&) { Q_EMIT changed(); });
  connect(&localization_, &LocalizationModel::localeChanged, this, &ImageModeBarModel::changed);
}

ImageModeBarModel::State ImageModeBarModel::state() const { return static_cast<State>(controller_->state().status); }

QVariantList ImageModeBarModel::options() const {
  QVariantList list;
  for (const auto& option : controller_->state().presets.options) {
    list.append(QVariantMap{{"id", toQString(option.id)},
                            {"label", toQString(localizedVcpText(localization_.localizations(), option.label))},
                            {"value", option.value}});
  }
  return list;
}

QString ImageModeBarModel::selectedId() const { return toQString(controller_->state().presets.selectedId); }

QString ImageModeBarModel::errorText() const { return toQString(controller_->state().error); }

void ImageModeBarModel::select(const QString& id) { controller_->select(toStdString(id)); }

void ImageModeBarModel::dispose() {
  subscription_.reset();
  controller_->dispose();
}

}  // namespace dravolin
