#pragma once

#include <QAbstractListModel>
#include <functional>
#include <set>

#include "core/locale/app_localizations.h"
#include "features/home/monitor_card_content.h"
#include "features/home/monitor_topology_scene.h"

namespace dravolin {

// The scene's monitor cards as a list whose rows keep their identity by monitor id: a card
// whose monitor stays in the list is updated in place, so its view keeps running its glide to
// the new slot. `paintOrder` (0 = painted first) stands for the stacking order.
class CardListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,
    MonitorIdRole,
    PaintOrderRole,
    SelectedRole,
    ColumnRole,
    RowRole,
    DepthRole,
    NameRole,
    PrimaryBadgeRole,
    ModeTextRole,
    ManufacturerRole,
    TopologyRole,
    WatermarkRole,
    WallpaperRole,
    WatermarkColorRole,
    DdcCiRole,
    DdcCiTooltipRole,
    IdentifyTooltipRole,
    HeaderIconRole,
    HeaderIconOutlinedRole,
    IdentifyingRole,
  };

  using IsIdentifying = std::function<bool(const std::string& monitorId)>;

  explicit CardListModel(IsIdentifying identifying, QObject* parent = nullptr)
      : QAbstractListModel(parent), identifying_(std::move(identifying)) {}

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

  void setCards(const std::vector<SceneCard>& cards, const AppLocalizations& localizations);
  // The identify button of that monitor's card started or finished.
  void identifyingChanged(const std::string& monitorId);

 private:
  // The card with its texts and looks, worked out once per change rather than per role read.
  struct Row {
    SceneCard card;
    int paintOrder = 0;
    MonitorCardContent content;
  };

  IsIdentifying identifying_;
  std::vector<Row> rows_;
};

}  // namespace dravolin
