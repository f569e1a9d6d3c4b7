#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <memory>
#include <vector>

#include "features/controls/rows/setting_rows.h"
#include "ui/adapters/localization_model.h"

namespace dravolin {

// Setting rows for the view — a home tab's card or the quick settings card: one list item per
// row, heading or group header, in order. Rows inside a closed group stay in the list with `shown` false, so opening
// a group never rebuilds the rows around it. Changes of a row's value update that item only.
class SettingRowsModel final : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Setting rows come from the OSD cards and quick settings models")
  Q_PROPERTY(bool empty READ empty CONSTANT)
  Q_PROPERTY(AimPointStyle aimPointStyle READ aimPointStyle CONSTANT)

 public:
  // QML wants enum keys capitalized.
  enum class ItemKind { Row, SectionHeader, Group };
  Q_ENUM(ItemKind)
  enum class Control { Loading, ReadFailed, Continuous, Segmented, Dropdown, Actions, ProcedureText, Composite,
                       InputTiles, AimPointTiles, CounterTiles, Language, Unsupported };
  Q_ENUM(Control)
  // The crosshair family of the model's OSD.
  enum class AimPointStyle { Set1, Set2 };
  Q_ENUM(AimPointStyle)

  enum Role {
    kindRole = Qt::UserRole + 1,
    titleRole,      // a heading's or group's title; a row's caption
    codeRole,       // a row's VCP code
    shownRole,      // false for a row inside a closed group
    groupOpenRole,  // a group header's state
    inGroupRole,    // a row inside a group
    groupEndRole,   // the last row of its group
    toggleableRole, // a group the user may open and close
    controlRole,
    enabledRole,
    reasonRole,     // the lock's reason, localized, or empty
    valueRole,
    minimumRole,
    maximumRole,
    stepRole,
    divisionsRole,  // 0 for a slider without divisions
    optionsRole,    // [{value, label (localized), name (as stored)}] of the choices
    textRole,       // the procedure's line; the current language's name
    textLengthRole, // at most this many characters in the number field
    sliderRole,     // a row whose setting is a slider, whatever it shows now
    subFieldsRole,  // a composite's sub-settings: [{caption, continuous, value, minimum, maximum,
                    // options, enabled, reason, shown}]
    framedRole,     // a group drawn as a frame around its rows, without a heading, and its rows
  };

  SettingRowsModel(std::shared_ptr<SettingRows> controller, LocalizationModel& localization,
                    QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
  [[nodiscard]] bool empty() const { return controller_->rows().entries().empty(); }
  [[nodiscard]] AimPointStyle aimPointStyle() const;
  // Whether a row in view still waits for its value (headings and group headers have none, and
  // the rows of a closed group are not in view).
  [[nodiscard]] bool waitingForValues() const;

  // A slider at `position`: the value it snaps to is shown at once and written after a pause.
  Q_INVOKABLE void slide(int item, double position);
  Q_INVOKABLE void step(int item, int direction);
  // Commits the number field's text; returns the text the field shows afterwards.
  Q_INVOKABLE QString commitText(int item, const QString& text);
  // Keeps digits only, at most `textLength` of them.
  Q_INVOKABLE QString filterText(int item, const QString& typed) const;
  // A chip, tile or menu item: written at once; a chip or item only when it changes the value.
  Q_INVOKABLE void choose(int item, int value);
  // An action button: asks `confirmationRequested` first when the action needs it.
  Q_INVOKABLE void press(int item, int value);
  Q_INVOKABLE void confirm(int item, int value);
  Q_INVOKABLE void toggleGroup(int item);
  // A composite's sub-setting: a chip picked, or its slider moved to `position`.
  Q_INVOKABLE void chooseSubField(int item, int subField, int value);
  Q_INVOKABLE void slideSubField(int item, int subField, double position);

  // The monitor record the rows show and reach the monitor through, and the model table.
  [[nodiscard]] const Monitor& monitor() const { return controller_->rows().monitor(); }
  [[nodiscard]] const VcpSpec& spec() const { return controller_->rows().spec(); }
  // A new record of the same monitor (a later enumeration): the locks that depend on it follow.
  void setMonitor(const Monitor& monitor) { controller_->rows().setMonitor(monitor); }

  // The card closed: reads are withdrawn and waiting values written; the items stay as they
  // were for the closing animation.
  void dispose();

 Q_SIGNALS:
  void confirmationRequested(int item, int value, const QString& title, const QString& message);

 private:
  struct Item {
    CategoryItem layout;
    VcpRowView row;
    bool shown = true;
    bool open = false;
    bool groupEnd = false;
  };

  void onState(const SettingRowsState& state);
  [[nodiscard]] const VcpRowView* rowAt(int item) const;
  [[nodiscard]] std::size_t entryIndexAt(int item) const;
  [[nodiscard]] QString titleOf(const Item& item) const;
  [[nodiscard]] QVariantList subFieldsOf(const VcpRowView& row) const;
  [[nodiscard]] QVariantList optionsOf(const std::vector<VcpOption>& options) const;

  std::shared_ptr<SettingRows> controller_;
  LocalizationModel& localization_;
  std::vector<Item> items_;
  Subscription subscription_;
};

}  // namespace dravolin
