#include "ui/adapters/slider_row_model.h"

#include "ui/adapters/qt_conversions.h"

namespace dravolin {

SliderRowModel::SliderRowModel(LocalizationModel& localization, StringKey label, QObject* parent)
    : QObject(parent), localization_(localization), label_(label) {
  bind([](std::uint32_t) {});
  connect(&localization_, &LocalizationModel::localeChanged, this, &SliderRowModel::changed);
}

void SliderRowModel::bind(std::function<void(std::uint32_t)> onChanged) {
  row_ = std::make_unique<SliderRow>(std::move(onChanged));
  Q_EMIT changed();
  Q_EMIT rebound();
}

void SliderRowModel::update(std::optional<VcpCacheEntry> entry, bool enabled, std::optional<std::string> reason) {
  row_->update(std::move(entry), enabled, std::move(reason));
  Q_EMIT changed();
}

QString SliderRowModel::label() const { return toQString(localization_.localizations().text(label_)); }

QString SliderRowModel::phase() const {
  switch (row_->phase()) {
    case SliderRowPhase::loading: return "loading";
    case SliderRowPhase::failed: return "failed";
    case SliderRowPhase::ready: return "ready";
    case SliderRowPhase::blank: return "blank";
  }
  return "blank";
}

QString SliderRowModel::reasonText() const {
  return row_->reason() ? localization_.vcpReason(toQString(*row_->reason())) : QString();
}

QString SliderRowModel::text() const { return toQString(row_->text()); }

void SliderRowModel::drag(double position) { row_->drag(position); }

void SliderRowModel::step(int direction) { row_->step(direction); }

void SliderRowModel::edit(const QString& typed) {
  row_->edit(toStdString(typed));
  Q_EMIT changed();
}

void SliderRowModel::submit() {
  row_->submit();
  Q_EMIT changed();
}

void SliderRowModel::setFocused(bool focused) {
  row_->setFocused(focused);
  Q_EMIT changed();
}

}  // namespace dravolin
