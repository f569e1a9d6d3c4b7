#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>
#include <map>

#include "core/providers/provider_container.h"
#include "ui/adapters/localization_model.h"
#include "ui/rows/setting_rows_model.h"
#include "ui/osd/pip_pbp_visualization_model.h"

namespace dravolin {

class HomeTabController;
class SelectedMonitor;

// The OSD category cards of the home screen: the body of the open tab for the selected
// monitor, and the bodies of cards still closing. A body is made when its tab opens and ended
// (reads withdrawn, waiting values written) when it closes; the view lets go of it once its
// closing animation is over. The open body follows the selected monitor: a newer record of the
// same monitor (a refresh: HDR, mode, position) is handed to it, another monitor gets a new body.
class OsdCardsModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("One OSD cards model per session")
  Q_PROPERTY(int openTab READ openTab NOTIFY openTabChanged)
  Q_PROPERTY(bool hasMonitor READ hasMonitor NOTIFY openTabChanged)

 public:
  OsdCardsModel(ProviderContainer& container, LocalizationModel& localization, QObject* parent = nullptr);
  ~OsdCardsModel() override;

  // The open tab's number, or -1.
  [[nodiscard]] int openTab() const;
  [[nodiscard]] bool hasMonitor() const;

  // The body the card of `tab` shows: the open one, or the one it is closing with; null when
  // it has none (no monitor selected).
  Q_INVOKABLE SettingRowsModel* body(int tab) const;
  // The diagram above the PIP/PBP tab's rows, ending and going with its body; null for the
  // other tabs.
  Q_INVOKABLE PipPbpVisualizationModel* visualization(int tab) const;
  // The card of `tab` finished closing.
  Q_INVOKABLE void release(int tab);
  Q_INVOKABLE void close();

  // Where the card sits: {x, y, maxHeight, originX, originY}, the origin being the tab button's
  // centre in the card's coordinates (the card grows out of it).
  Q_INVOKABLE QVariantMap place(double sceneWidth, double sceneHeight, double anchorX, double anchorY) const;
  Q_INVOKABLE double reveal(double animation) const;
  Q_INVOKABLE bool acceptsPointer(double animation) const;

 Q_SIGNALS:
  void openTabChanged();
  void bodiesChanged();

 private:
  void onOpenTab();
  void onSelected(const std::shared_ptr<const Monitor>& monitor);
  void makeBody(int tab, const Monitor& monitor);

  ProviderContainer& container_;
  LocalizationModel& localization_;
  HomeTabController& homeTab_;
  SelectedMonitor& selected_;
  std::map<int, QPointer<SettingRowsModel>> bodies_;
  std::map<int, QPointer<PipPbpVisualizationModel>> visualizations_;  // children of their bodies
  Subscription tabSubscription_;
  Subscription selectedSubscription_;
};

}  // namespace dravolin
