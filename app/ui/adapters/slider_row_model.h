#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "features/controls/slider_row.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// One brightness or contrast row of the quick settings card, for the view: the row's phase,
// slider range, steppers and number field. `bind` gives it to a new monitor's controls.
class SliderRowModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString phase READ phase NOTIFY changed)
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  Q_PROPERTY(bool showsReason READ showsReason NOTIFY changed)
  Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
  Q_PROPERTY(int sliderMaximum READ sliderMaximum NOTIFY changed)
  Q_PROPERTY(int thumbValue READ thumbValue NOTIFY changed)
  Q_PROPERTY(bool reacts READ reacts NOTIFY changed)
  Q_PROPERTY(bool canStepDown READ canStepDown NOTIFY changed)
  Q_PROPERTY(bool canStepUp READ canStepUp NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(int maxLength READ maxLength NOTIFY changed)

 public:
  SliderRowModel(LocalizationModel& localization, StringKey label, QObject* parent = nullptr);

  // A fresh row whose changes go to `onChanged`; what was typed for the previous one is gone.
  void bind(std::function<void(std::uint32_t)> onChanged);
  void update(std::optional<VcpCacheEntry> entry, bool enabled, std::optional<std::string> reason);

  [[nodiscard]] QString label() const;
  [[nodiscard]] QString phase() const;
  [[nodiscard]] bool enabled() const { return row_->enabled(); }
  [[nodiscard]] bool showsReason() const { return row_->showsReason(); }
  [[nodiscard]] QString reasonText() const;
  [[nodiscard]] int sliderMaximum() const { return static_cast<int>(row_->sliderMaximum()); }
  [[nodiscard]] int thumbValue() const { return static_cast<int>(row_->thumbValue()); }
  [[nodiscard]] bool reacts() const { return row_->sliderReacts(); }
  [[nodiscard]] bool canStepDown() const { return row_->canStepDown(); }
  [[nodiscard]] bool canStepUp() const { return row_->canStepUp(); }
  [[nodiscard]] QString text() const;
  [[nodiscard]] int maxLength() const { return static_cast<int>(row_->maxTextLength()); }

  Q_INVOKABLE void drag(double position);
  Q_INVOKABLE void step(int direction);
  Q_INVOKABLE void edit(const QString& typed);
  Q_INVOKABLE void submit();
  Q_INVOKABLE void setFocused(bool focused);

 Q_SIGNALS:
  void changed();
  // The row now stands for other controls: the view lets go of its focus.
  void rebound();

 private:
  LocalizationModel& localization_;
  StringKey label_;
  std::unique_ptr<SliderRow> row_;
};

}  // namespace dravolin
