#include "ui/adapters/card_list_model.h"

#include <algorithm>

#include "ui/adapters/qt_conversions.h"

namespace dravolin {

int CardListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QHash<int, QByteArray> CardListModel::roleNames() const {
  return {{KeyRole, "cardKey"},
          {MonitorIdRole, "monitorId"},
          {PaintOrderRole, "paintOrder"},
          {SelectedRole, "selected"},
          {ColumnRole, "column"},
          {RowRole, "row"},
          {DepthRole, "depth"},
          {NameRole, "name"},
          {PrimaryBadgeRole, "primaryBadge"},
          {ModeTextRole, "modeText"},
          {ManufacturerRole, "manufacturer"},
          {TopologyRole, "topology"},
          {WatermarkRole, "watermark"},
          {WallpaperRole, "wallpaper"},
          {WatermarkColorRole, "watermarkColor"},
          {DdcCiRole, "ddcCi"},
          {DdcCiTooltipRole, "ddcCiTooltip"},
          {IdentifyTooltipRole, "identifyTooltip"},
          {HeaderIconRole, "headerIcon"},
          {HeaderIconOutlinedRole, "headerIconOutlined"},
          {IdentifyingRole, "identifying"}};
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const SceneCard& card = row.card;
  switch (role) {
    case KeyRole: return toQString(card.key);
    case MonitorIdRole: return toQString(card.monitor.id);
    case PaintOrderRole: return row.paintOrder;
    case SelectedRole: return card.selected;
    case ColumnRole: return card.slot.column;
    case RowRole: return card.slot.row;
    case DepthRole: return card.slot.depth;
    case IdentifyingRole: return identifying_(card.monitor.id);
    default: break;
  }
  const MonitorCardContent& content = row.content;
  switch (role) {
    case NameRole: return toQString(content.name);
    case PrimaryBadgeRole: return toQString(content.primaryBadge.value_or(""));
    case ModeTextRole: return toQString(content.modeText);
    case ManufacturerRole: return toQString(content.manufacturer);
    case TopologyRole: return toQString(content.topology);
    case WatermarkRole: return toQString(content.watermark);
    case WallpaperRole: return QString("qrc:/") + toQString(content.wallpaper);
    case WatermarkColorRole: return toQColor(content.watermarkColor);
    case DdcCiRole: return content.ddcCiSupported;
    case DdcCiTooltipRole: return toQString(content.ddcCiTooltip);
    case IdentifyTooltipRole: return toQString(content.identifyTooltip);
    case HeaderIconRole: return toQString(content.headerIcon.ligature);
    case HeaderIconOutlinedRole: return content.headerIcon.outlined;
    default: return {};
  }
}

void CardListModel::setCards(const std::vector<SceneCard>& cards, const AppLocalizations& localizations) {
  // Rows whose monitor left the scene go first, from the back so the indices stay valid.
  for (int i = rowCount() - 1; i >= 0; --i) {
    const auto& key = rows_[static_cast<std::size_t>(i)].card.key;
    const bool kept = std::any_of(cards.begin(), cards.end(), [&](const SceneCard& c) { return c.key == key; });
    if (kept) continue;
    beginRemoveRows({}, i, i);
    rows_.erase(rows_.begin() + i);
    endRemoveRows();
  }
  for (std::size_t order = 0; order < cards.size(); ++order) {
    const SceneCard& card = cards[order];
    Row next{card, static_cast<int>(order),
             monitorCardContentFor(card.monitor, card.alias, card.selected, localizations)};
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.card.key == card.key; });
    if (found == rows_.end()) {
      const int at = rowCount();
      beginInsertRows({}, at, at);
      rows_.push_back(std::move(next));
      endInsertRows();
      continue;
    }
    // Views compare the values they get, so an unchanged slot starts no glide.
    *found = std::move(next);
    const auto at = index(static_cast<int>(found - rows_.begin()));
    Q_EMIT dataChanged(at, at);
  }
}

void CardListModel::identifyingChanged(const std::string& monitorId) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].card.monitor.id != monitorId) continue;
    const auto at = index(static_cast<int>(i));
    Q_EMIT dataChanged(at, at, {IdentifyingRole});
  }
}

}  // namespace dravolin
