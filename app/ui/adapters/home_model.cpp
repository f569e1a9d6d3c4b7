#include "ui/adapters/home_model.h"

#include <QMatrix4x4>

#include "features/home/bottom_tabs.h"
#include "features/home/card_perspective.h"
#include "features/home/glass_style.h"
#include "features/home/home_anchors.h"
#include "features/home/home_page_state.h"
#include "features/home/home_tab_icon.h"
#include "features/home/scene_background.h"
#include "features/home/side_rail.h"
#include "ui/adapters/qt_conversions.h"

namespace dravolin {
namespace {

QVariantMap railLookMap(const RailButtonLook& look) {
  return {{"fill", toQColor(look.fill)}, {"border", toQColor(look.border)}, {"icon", toQColor(look.icon)}};
}

}  // namespace

HomeModel::HomeModel(MonitorsController& monitors, std::unique_ptr<MonitorTopologySceneController> scene,
                     HomeTabController& homeTab, QuickSettingsVisibleController& quickSettingsVisible,
                     IdentifyService& identify, ThemeModel& theme, LocalizationModel& localization,
                     ImageModeBarFactory makeImageModeBar, QObject* parent)
    : QObject(parent),
      monitors_(monitors),
      scene_(std::move(scene)),
      homeTab_(homeTab),
      quickSettingsVisible_(quickSettingsVisible),
      theme_(theme),
      localization_(localization),
      cards_([this](const std::string& id) { return identifyButtons_.running(id); }),
      identifyButtons_(identify, [this](const std::string& id) { cards_.identifyingChanged(id); }),
      makeImageModeBar_(std::move(makeImageModeBar)) {
  onScene();
  subscriptions_.push_back(monitors_.subscribe([this](const MonitorsState&) { Q_EMIT pageChanged(); }));
  subscriptions_.push_back(scene_->subscribe([this](const MonitorTopologySceneController::Model&) { onScene(); }));
  subscriptions_.push_back(homeTab_.subscribe([this](const std::optional<HomeTab>&) {
    Q_EMIT tabsChanged();
    Q_EMIT railChanged();
  }));
  subscriptions_.push_back(quickSettingsVisible_.subscribe([this](const bool&) { Q_EMIT railChanged(); }));
  connect(&theme_, &ThemeModel::schemeChanged, this, [this] {
    Q_EMIT tabsChanged();
    Q_EMIT railChanged();
    Q_EMIT styleChanged();
  });
  connect(&localization_, &LocalizationModel::localeChanged, this, [this] {
    Q_EMIT pageChanged();
    Q_EMIT tabsChanged();
    cards_.setCards(scene_->state()->cards, localization_.localizations());
  });
}

void HomeModel::onScene() {
  identifyButtons_.sync(scene_->state()->cards);
  cards_.setCards(scene_->state()->cards, localization_.localizations());
  syncImageModeBar();
  Q_EMIT tabsChanged();
  Q_EMIT styleChanged();
  Q_EMIT sceneChanged();
}

void HomeModel::syncImageModeBar() {
  const auto& scene = *scene_->state();
  const auto monitor = scene.imageModeEntry ? scene.selected : nullptr;
  if (monitor == imageModeBarMonitor_ && scene.imageModeEntry == imageModeBarEntry_) return;
  if (imageModeBar_) {
    imageModeBar_->dispose();
    imageModeBar_->deleteLater();  // the view may still read it in this frame
  }
  imageModeBarMonitor_ = monitor;
  imageModeBarEntry_ = scene.imageModeEntry;
  auto controller = monitor ? makeImageModeBar_(scene) : nullptr;
  imageModeBar_ = controller ? new ImageModeBarModel(std::move(controller), localization_, this) : nullptr;
  Q_EMIT imageModeBarChanged();
}

QString HomeModel::pageKind() const {
  switch (homePageStateOf(monitors_.state(), localization_.localizations()).kind) {
    case HomePageKind::loading: return "loading";
    case HomePageKind::error: return "error";
    case HomePageKind::empty: return "empty";
    case HomePageKind::scene: return "scene";
  }
  return "loading";
}

QString HomeModel::pageMessage() const {
  return toQString(homePageStateOf(monitors_.state(), localization_.localizations()).message);
}

QVariantList HomeModel::tabs() const {
  const auto& offer = scene_->state()->offer;
  QVariantList list;
  for (const auto& item :
       bottomTabItems(offer.tabs, homeTab_.state(), offer.kvm, localization_.localizations(), theme_.scheme())) {
    list.append(QVariantMap{{"tab", static_cast<int>(item.tab)},
                            {"icon", toQString(item.icon.ligature)},
                            {"outlined", item.icon.outlined},
                            {"label", toQString(item.label)},
                            {"selected", item.selected},
                            {"labelWeight", item.labelWeight},
                            {"background", toQColor(item.background)},
                            {"content", toQColor(item.content)}});
  }
  return list;
}

bool HomeModel::quickSettingsActive() const {
  return sideRailStateFor(quickSettingsVisible_.state(), homeTab_.state()).quickSettingsActive;
}

bool HomeModel::quickSettingsEnabled() const {
  return sideRailStateFor(quickSettingsVisible_.state(), homeTab_.state()).quickSettingsEnabled;
}

QVariantMap HomeModel::railLooks() const {
  const auto rail = sideRailStateFor(quickSettingsVisible_.state(), homeTab_.state());
  return {{"quick", railLookMap(railButtonLookFor(theme_.scheme(), rail.quickSettingsActive, rail.quickSettingsEnabled))},
          {"refresh", railLookMap(railButtonLookFor(theme_.scheme(), false, true))}};
}

QVariantMap HomeModel::glass() const {
  const auto style = glassStyleFor(theme_.scheme());
  return {{"fill", toQColor(style.fill)},         {"border", toQColor(style.border)},
          {"borderWidth", style.borderWidth},     {"blurSigma", style.blurSigma},
          {"shadow", toQColor(style.shadow)},     {"shadowOffsetY", style.shadowOffsetY},
          {"shadowBlur", style.shadowBlurRadius}};
}

QVariantMap HomeModel::background() const {
  const auto fill = sceneBackgroundFor(scene_->state()->selected.get(), theme_.scheme());
  QVariantList stops;
  for (const auto& stop : fill.stops) {
    stops.append(QVariantMap{{"position", stop.position}, {"color", toQColor(stop.color)}});
  }
  return {{"radial", fill.radial},
          {"centerX", fill.center.x},
          {"centerY", fill.center.y},
          {"radius", fill.radius},
          {"stops", stops}};
}

double HomeModel::quickSettingsTopInset() const { return scene_->state()->quickSettingsTopInset; }

void HomeModel::select(const QString& monitorId) { scene_->select(toStdString(monitorId)); }

void HomeModel::toggleTab(int tab) { homeTab_.toggle(static_cast<HomeTab>(tab)); }

void HomeModel::toggleQuickSettings() {
  if (quickSettingsEnabled()) quickSettingsVisible_.toggle();
}

void HomeModel::refresh() { (void)monitors_.refresh(); }

void HomeModel::wheel(double angleDelta, double pixelDelta) {
  (void)scene_->handleWheel(WheelDelta{angleDelta, pixelDelta});
}

void HomeModel::identify(const QString& monitorId) { identifyButtons_.tap(toStdString(monitorId)); }

QVariantMap HomeModel::placement(double column, double row, double depth) const {
  const auto placed = cardPlacementFor(CardSlot{column, row, depth});
  const auto values = placed.transform.rowMajor();
  QMatrix4x4 matrix;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) matrix(r, c) = static_cast<float>(values[static_cast<std::size_t>(r * 4 + c)]);
  }
  return {{"matrix", matrix}, {"opacity", placed.opacity}};
}

QPointF HomeModel::tabCenter(double width, double height, int tab) const {
  return toQPointF(bottomTabCenter(SizeF{width, height}, scene_->state()->offer.tabs, static_cast<HomeTab>(tab)));
}

QPointF HomeModel::quickButtonCenter(double width, double height) const {
  return toQPointF(sideRailQuickButtonCenter(SizeF{width, height}));
}

}  // namespace dravolin
