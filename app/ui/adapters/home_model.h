#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>

#include "features/home/home_tab_controller.h"
#include "features/home/identify_buttons.h"
#include "features/home/monitor_topology_scene_controller.h"
#include "features/home/quick_settings_visible_controller.h"
#include "features/monitors/providers/monitors_controller.h"
#include "ui/adapters/card_list_model.h"
#include "ui/adapters/localization_model.h"
#include "ui/adapters/theme_model.h"

namespace dravolin {

// The home page: its loading/error/empty/scene state, the monitor cards, the tab bar, the
// side rail and the scene's background, with the user's actions on them.
class HomeModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString pageKind READ pageKind NOTIFY pageChanged)
  Q_PROPERTY(QString pageMessage READ pageMessage NOTIFY pageChanged)
  Q_PROPERTY(CardListModel* cards READ cards CONSTANT)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
  Q_PROPERTY(bool quickSettingsActive READ quickSettingsActive NOTIFY railChanged)
  Q_PROPERTY(bool quickSettingsEnabled READ quickSettingsEnabled NOTIFY railChanged)
  Q_PROPERTY(QVariantMap railLooks READ railLooks NOTIFY railChanged)
  Q_PROPERTY(QVariantMap glass READ glass NOTIFY styleChanged)
  Q_PROPERTY(QVariantMap background READ background NOTIFY styleChanged)
  Q_PROPERTY(double quickSettingsTopInset READ quickSettingsTopInset NOTIFY sceneChanged)

 public:
  HomeModel(MonitorsController& monitors, std::unique_ptr<MonitorTopologySceneController> scene,
            HomeTabController& homeTab, QuickSettingsVisibleController& quickSettingsVisible,
            IdentifyService& identify, ThemeModel& theme, LocalizationModel& localization, QObject* parent = nullptr);

  [[nodiscard]] QString pageKind() const;
  [[nodiscard]] QString pageMessage() const;
  [[nodiscard]] CardListModel* cards() { return &cards_; }
  [[nodiscard]] QVariantList tabs() const;
  [[nodiscard]] bool quickSettingsActive() const;
  [[nodiscard]] bool quickSettingsEnabled() const;
  [[nodiscard]] QVariantMap railLooks() const;
  [[nodiscard]] QVariantMap glass() const;
  [[nodiscard]] QVariantMap background() const;
  [[nodiscard]] double quickSettingsTopInset() const;

  Q_INVOKABLE void select(const QString& monitorId);
  Q_INVOKABLE void toggleTab(int tab);
  Q_INVOKABLE void toggleQuickSettings();
  Q_INVOKABLE void refresh();
  // One vertical scroll event: angle in eighths of a degree, pixels 0 unless the device has them.
  Q_INVOKABLE void wheel(double angleDelta, double pixelDelta);
  Q_INVOKABLE void identify(const QString& monitorId);
  // The card's perspective at slot (column, row, depth): {matrix, opacity}.
  Q_INVOKABLE QVariantMap placement(double column, double row, double depth) const;
  // Where the tab bar's button of `tab` and the rail's quick-settings button sit in a scene of
  // that size: the cards that open from them grow out of these points.
  Q_INVOKABLE QPointF tabCenter(double width, double height, int tab) const;
  Q_INVOKABLE QPointF quickButtonCenter(double width, double height) const;

 Q_SIGNALS:
  void pageChanged();
  void tabsChanged();
  void railChanged();
  void styleChanged();
  void sceneChanged();

 private:
  void onScene();

  MonitorsController& monitors_;
  std::unique_ptr<MonitorTopologySceneController> scene_;
  HomeTabController& homeTab_;
  QuickSettingsVisibleController& quickSettingsVisible_;
  ThemeModel& theme_;
  LocalizationModel& localization_;
  CardListModel cards_;
  IdentifyButtons identifyButtons_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace dravolin
