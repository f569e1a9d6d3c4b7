#pragma once

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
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
#include "ui/home/image_mode_bar_model.h"

namespace dravolin {

// The home page: its loading/error/empty/scene state, the monitor cards, the tab bar, the
// side rail, the image mode bar and the scene's background, with the user's actions on them.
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
  Q_PROPERTY(ImageModeBarModel* imageModeBar READ imageModeBar NOTIFY imageModeBarChanged)

 public:
  // Makes the image mode bar the scene shows, or null when it shows none.
  using ImageModeBarFactory =
      std::function<std::unique_ptr<ImageModeBarController>(const MonitorTopologySceneModel& scene)>;

  HomeModel(MonitorsController& monitors, std::unique_ptr<MonitorTopologySceneController> scene,
            HomeTabController& homeTab, QuickSettingsVisibleController& quickSettingsVisible,
            IdentifyService& identify, ThemeModel& theme, LocalizationModel& localization,
            ImageModeBarFactory makeImageModeBar, QObject* parent = nullptr);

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
  // The selected monitor's image mode bar; null when the scene shows none.
  [[nodiscard]] ImageModeBarModel* imageModeBar() const { return imageModeBar_; }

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
  void imageModeBarChanged();

 private:
  void onScene();
  void syncImageModeBar();

  MonitorsController& monitors_;
  std::unique_ptr<MonitorTopologySceneController> scene_;
  HomeTabController& homeTab_;
  QuickSettingsVisibleController& quickSettingsVisible_;
  ThemeModel& theme_;
  LocalizationModel& localization_;
  CardListModel cards_;
  IdentifyButtons identifyButtons_;
  ImageModeBarFactory makeImageModeBar_;
  QPointer<ImageModeBarModel> imageModeBar_;
  // What the bar was made for: a new record of the monitor (its HDR state may have changed)
  // or another model table gets a new bar.
  std::shared_ptr<const Monitor> imageModeBarMonitor_;
  std::shared_ptr<const NonContinuousVcpEntry> imageModeBarEntry_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace dravolin
