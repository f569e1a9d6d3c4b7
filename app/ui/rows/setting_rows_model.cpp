#include "ui/rows/setting_rows_model.h"

#include <algorithm>

#include "features/controls/numeric_field.h"
#include "features/controls/rows/continuous_control.h"
#include "features/home/home_tab_label.h"
#include "features/monitors/rules/vcp_texts.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

// The view's enums mirror the controller's, value for value.
static_assert(static_cast<int>(SettingRowsModel::ItemKind::Group) == static_cast<int>(CategoryItemKind::group));
static_assert(static_cast<int>(SettingRowsModel::Control::Unsupported) == static_cast<int>(VcpRowControl::unsupported));
static_assert(static_cast<int>(SettingRowsModel::Control::Actions) == static_cast<int>(VcpRowControl::actions));
static_assert(static_cast<int>(SettingRowsModel::Control::Language) == static_cast<int>(VcpRowControl::language));

ContinuousRange rangeOf(const VcpRowView& row) { return {row.minimum, row.step, row.maximum}; }

}  // namespace

SettingRowsModel::SettingRowsModel(std::shared_ptr<SettingRows> controller,
                                     LocalizationModel& localization, QObject* parent)
    : QAbstractListModel(parent), controller_(std::move(controller)), localization_(localization) {
  onState(controller_->state());
  subscription_ = controller_->subscribe([this](const SettingRowsState& state) { onState(state); });
  connect(&localization_, &LocalizationModel::localeChanged, this, [this] {
    if (!items_.empty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(items_.size()) - 1));
  });
}

void SettingRowsModel::onState(const SettingRowsState& state) {
  std::vector<Item> next;
  next.reserve(state.items.size());
  bool groupOpen = false;
  for (const auto& layout : state.items) {
    Item item{layout, {}, true, false, false};
    if (layout.kind == CategoryItemKind::row) {
      item.row = state.rows.at(layout.row);
      item.shown = layout.group.empty() || groupOpen;
      if (!layout.group.empty() && !next.empty() && next.back().layout.group == layout.group) next.back().groupEnd = false;
      item.groupEnd = !layout.group.empty();
    } else if (layout.kind == CategoryItemKind::group) {
      item.open = controller_->isOpen(layout);
      groupOpen = item.open;
    }
    next.push_back(std::move(item));
  }
  const bool sameShape = next.size() == items_.size() &&
                         std::equal(next.begin(), next.end(), items_.begin(), [](const Item& a, const Item& b) {
                           return a.layout.kind == b.layout.kind && a.layout.row == b.layout.row &&
                                  a.layout.group == b.layout.group;
                         });
  if (!sameShape) {
    beginResetModel();
    items_ = std::move(next);
    endResetModel();
    return;
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    const bool changed = next[i].row != items_[i].row || next[i].shown != items_[i].shown ||
                         next[i].open != items_[i].open || next[i].groupEnd != items_[i].groupEnd ||
                         next[i].layout != items_[i].layout;
    items_[i] = std::move(next[i]);
    if (changed) Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
  }
}

SettingRowsModel::AimPointStyle SettingRowsModel::aimPointStyle() const {
  return controller_->rows().spec().traits.aimPointStyle == dravolin::AimPointStyle::set2 ? AimPointStyle::Set2
                                                                                           : AimPointStyle::Set1;
}

bool SettingRowsModel::waitingForValues() const {
  return std::any_of(items_.begin(), items_.end(), [](const Item& item) {
    return item.layout.kind == CategoryItemKind::row && item.shown && item.row.control == VcpRowControl::loading;
  });
}

int SettingRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QHash<int, QByteArray> SettingRowsModel::roleNames() const {
  return {{kindRole, "kind"},         {titleRole, "title"},         {codeRole, "code"},         {shownRole, "shown"},
          {groupOpenRole, "groupOpen"}, {inGroupRole, "inGroup"},
          {groupEndRole, "groupEnd"},   {toggleableRole, "toggleable"}, {controlRole, "control"},
          {enabledRole, "enabled"},   {reasonRole, "reason"},       {valueRole, "value"},
          {minimumRole, "minimum"},   {maximumRole, "maximum"},     {stepRole, "step"},
          {divisionsRole, "divisions"}, {optionsRole, "options"},   {textRole, "text"},
          {textLengthRole, "textLength"}, {sliderRole, "slider"}, {subFieldsRole, "subFields"},
          {framedRole, "framed"}};
}

QString SettingRowsModel::titleOf(const Item& item) const {
  const auto& localizations = localization_.localizations();
  if (item.layout.kind == CategoryItemKind::row) return toQString(localizedVcpText(localizations, item.row.caption));
  QString title;
  for (const auto& part : item.layout.title) {
    if (!title.isEmpty()) title += " - ";
    title += toQString(localizedVcpText(localizations, part));
  }
  return title;
}

QVariant SettingRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto& item = items_[static_cast<std::size_t>(index.row())];
  const auto& row = item.row;
  switch (role) {
    case kindRole: return QVariant::fromValue(static_cast<ItemKind>(item.layout.kind));
    case titleRole: return titleOf(item);
    case codeRole: return row.code;
    case shownRole: return item.shown;
    case groupOpenRole: return item.open;
    case inGroupRole: return item.layout.kind == CategoryItemKind::row && !item.layout.group.empty();
    case groupEndRole: return item.groupEnd;
    case toggleableRole: return item.layout.kind == CategoryItemKind::group && !item.layout.heldExpanded;
    case controlRole: return QVariant::fromValue(static_cast<Control>(row.control));
    case enabledRole: return row.enable.enabled;
    case reasonRole: return row.enable.reason ? localization_.vcpReason(toQString(*row.enable.reason)) : QString();
    case valueRole: return static_cast<int>(row.value);
    case minimumRole: return row.minimum;
    // A slider waiting for its value spans the usual 0-100 and does not move.
    case maximumRole: return row.control == VcpRowControl::continuous ? static_cast<int>(row.maximum) : 100;
    case stepRole: return row.step;
    case divisionsRole: return static_cast<int>(continuousDivisions(rangeOf(row)).value_or(0));
    case optionsRole: return optionsOf(row.options);
    case textRole: return toQString(row.text);
    case textLengthRole: return static_cast<int>(numericFieldLength(row.maximum));
    case sliderRole:
      return item.layout.kind == CategoryItemKind::row &&
             vcpEntryAs<ContinuousVcpEntry>(*controller_->rows().entries().at(item.layout.row)) != nullptr;
    case subFieldsRole: return subFieldsOf(row);
    case framedRole: return item.layout.framed;
    default: return {};
  }
}

QVariantList SettingRowsModel::optionsOf(const std::vector<VcpOption>& options) const {
  QVariantList list;
  for (const auto& option : options) {
    list.append(QVariantMap{{"value", option.value},
                            {"label", toQString(localizedVcpText(localization_.localizations(), option.label))},
                            {"name", toQString(option.label)}});
  }
  return list;
}

QVariantList SettingRowsModel::subFieldsOf(const VcpRowView& row) const {
  QVariantList list;
  for (const auto& subField : row.subFields) {
    list.append(QVariantMap{
        {"caption", toQString(localizedVcpText(localization_.localizations(), subField.caption))},
        {"continuous", subField.continuous},
        {"value", subField.value},
        {"minimum", subField.minimum},
        {"maximum", subField.maximum},
        {"options", optionsOf(subField.options)},
        {"enabled", subField.enable.enabled},
        {"reason", subField.enable.reason ? localization_.vcpReason(toQString(*subField.enable.reason)) : QString()},
        {"shown", subField.shown}});
  }
  return list;
}

const VcpRowView* SettingRowsModel::rowAt(int item) const {
  if (item < 0 || item >= rowCount()) return nullptr;
  const auto& found = items_[static_cast<std::size_t>(item)];
  return found.layout.kind == CategoryItemKind::row ? &found.row : nullptr;
}

std::size_t SettingRowsModel::entryIndexAt(int item) const { return items_[static_cast<std::size_t>(item)].layout.row; }

void SettingRowsModel::slide(int item, double position) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::continuous || !row->enable.enabled) return;
  controller_->rows().change(entryIndexAt(item), snapContinuous(rangeOf(*row), position));
}

void SettingRowsModel::step(int item, int direction) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::continuous || !row->enable.enabled) return;
  if (const auto next = stepContinuous(rangeOf(*row), row->value, direction)) {
    controller_->rows().change(entryIndexAt(item), *next);
  }
}

QString SettingRowsModel::commitText(int item, const QString& text) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::continuous) return text;
  const auto commit = commitNumericText(toStdString(text), row->value, row->maximum);
  if (commit.reported && row->enable.enabled) controller_->rows().change(entryIndexAt(item), *commit.reported);
  return toQString(commit.text);
}

QString SettingRowsModel::filterText(int item, const QString& typed) const {
  const auto* row = rowAt(item);
  return row == nullptr ? QString() : toQString(filterNumericInput(toStdString(typed), row->maximum));
}

void SettingRowsModel::choose(int item, int value) {
  const auto* row = rowAt(item);
  if (row == nullptr || !row->enable.enabled || value < 0) return;
  // A tile is sent again when tapped while selected, as the monitor's own OSD does.
  const bool tiles = row->control == VcpRowControl::inputTiles || row->control == VcpRowControl::aimPointTiles ||
                     row->control == VcpRowControl::counterTiles;
  if (!tiles && static_cast<std::uint32_t>(value) == row->value) return;
  controller_->rows().changeNow(entryIndexAt(item), static_cast<std::uint32_t>(value));
}

void SettingRowsModel::press(int item, int value) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::actions || !row->enable.enabled) return;
  const auto confirmation = controller_->rows().confirmationFor(entryIndexAt(item), value);
  if (!confirmation) {
    confirm(item, value);
    return;
  }
  const auto& texts = localization_.localizations();
  switch (confirmation->kind) {
    case VcpActionConfirmationKind::pixelRefresh:
      Q_EMIT confirmationRequested(item, value, toQString(texts.text(StringKey::confirmPixelRefreshTitle)),
                                   toQString(texts.text(StringKey::confirmPixelRefreshMessage)));
      return;
    case VcpActionConfirmationKind::factoryReset:
      Q_EMIT confirmationRequested(item, value, toQString(texts.text(StringKey::confirmFactoryResetTitle)),
                                   toQString(texts.text(StringKey::confirmFactoryResetMessage)));
      return;
    case VcpActionConfirmationKind::reset: {
      const std::string category =
          confirmation->resetTab ? homeTabLabel(texts, *confirmation->resetTab, /*kvm=*/false) : std::string("OSD");
      Q_EMIT confirmationRequested(item, value, toQString(texts.confirmResetTitle(category)),
                                   toQString(texts.confirmResetMessage(category)));
      return;
    }
  }
}

void SettingRowsModel::confirm(int item, int value) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::actions || !row->enable.enabled) return;
  controller_->rows().trigger(entryIndexAt(item), value);
}

void SettingRowsModel::toggleGroup(int item) {
  if (item < 0 || item >= rowCount()) return;
  const auto& layout = items_[static_cast<std::size_t>(item)].layout;
  if (layout.kind == CategoryItemKind::group) controller_->toggleGroup(layout.group);
}

void SettingRowsModel::chooseSubField(int item, int subField, int value) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::composite || !row->enable.enabled || subField < 0) return;
  const auto index = static_cast<std::size_t>(subField);
  if (index >= row->subFields.size() || !row->subFields[index].enable.enabled) return;
  controller_->rows().changeSubField(entryIndexAt(item), index, value);
}

void SettingRowsModel::slideSubField(int item, int subField, double position) {
  const auto* row = rowAt(item);
  if (row == nullptr || row->control != VcpRowControl::composite || subField < 0) return;
  const auto index = static_cast<std::size_t>(subField);
  if (index >= row->subFields.size() || !row->subFields[index].continuous) return;
  const auto& field = row->subFields[index];
  const ContinuousRange range{field.minimum, field.step, static_cast<std::uint32_t>(std::max(0, field.maximum))};
  chooseSubField(item, subField, static_cast<int>(snapContinuous(range, position)));
}

void SettingRowsModel::dispose() {
  subscription_.reset();
  controller_->rows().dispose();
}

}  // namespace dravolin
