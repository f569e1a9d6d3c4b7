#include "ui/osd/osd_cards_model.h"

#include "core/loop/event_loop_provider.h"
#include "features/controls/quick_settings_card_geometry.h"
#include "features/controls/rows/category_body_controller.h"
#include "features/home/home_tab_controller.h"
#include "features/home/osd_category_card_geometry.h"
#include "features/monitors/providers/selected_monitor.h"
#include "features/monitors/specs/effective_vcp_spec_provider.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_service_provider.h"

namespace dravolin {

OsdCardsModel::OsdCardsModel(ProviderContainer& container, LocalizationModel& localization, QObject* parent)
    : QObject(parent),
      container_(container),
      localization_(localization),
      homeTab_(container.read(homeTabProvider)),
      selected_(container.read(selectedMonitorProvider)) {
  tabSubscription_ = homeTab_.subscribe([this](const std::optional<HomeTab>&) { onOpenTab(); });
  selectedSubscription_ = selected_.subscribe([this](const std::shared_ptr<const Monitor>& monitor) { onSelected(monitor); });
  onOpenTab();
}

// The bodies are children of this model and go with it.
OsdCardsModel::~OsdCardsModel() = default;

int OsdCardsModel::openTab() const {
  const auto& tab = homeTab_.state();
  return tab ? static_cast<int>(*tab) : -1;
}

bool OsdCardsModel::hasMonitor() const { return selected_.state() != nullptr; }

// The open tab's card gets a fresh body for the selected monitor; every other body ends, but
// stays with its card until the card has closed.
void OsdCardsModel::onOpenTab() {
  const int open = openTab();
  for (auto& [tab, body] : bodies_) {
    if (body && tab != open) body->dispose();
  }
  for (auto& [tab, visualization] : visualizations_) {
    if (visualization && tab != open) visualization->dispose();
  }
  if (const auto monitor = selected_.state(); open >= 0 && monitor) makeBody(open, *monitor);
  Q_EMIT openTabChanged();
  Q_EMIT bodiesChanged();
}

// While the list is enumerated again there is no selected monitor and no scene; the open body
// waits for the next record. The same monitor under the same model table keeps its body (its
// rows, the groups the user opened); any other gets a new one.
void OsdCardsModel::onSelected(const std::shared_ptr<const Monitor>& monitor) {
  const int open = openTab();
  if (open < 0 || !monitor) {
    Q_EMIT openTabChanged();
    return;
  }
  auto* body = this->body(open);
  const auto& spec = container_.read(effectiveVcpSpecProvider).specFor(*monitor);
  if (body != nullptr && body->monitor().id == monitor->id && &body->spec() == &spec) {
    body->setMonitor(*monitor);
    if (auto* diagram = visualization(open)) diagram->setMonitor(*monitor);
    Q_EMIT openTabChanged();
    return;
  }
  if (body != nullptr) body->dispose();
  if (auto* diagram = visualization(open)) diagram->dispose();
  makeBody(open, *monitor);
  Q_EMIT openTabChanged();
  Q_EMIT bodiesChanged();
}

void OsdCardsModel::makeBody(int tab, const Monitor& monitor) {
  if (const auto& previous = bodies_[tab]) previous->deleteLater();  // reopened while closing, or replaced
  visualizations_.erase(tab);  // children of the previous body
  const auto& spec = container_.read(effectiveVcpSpecProvider).specFor(monitor);
  bodies_[tab] = new SettingRowsModel(
      std::make_unique<CategoryBodyController>(container_.read(eventLoopProvider), container_.readShared(vcpCacheProvider),
                                               container_.readShared(vcpServiceProvider), monitor, spec,
                                               static_cast<HomeTab>(tab)),
      localization_, this);
  if (tab == static_cast<int>(HomeTab::pipPbp)) {
    visualizations_[tab] = new PipPbpVisualizationModel(
        std::make_unique<PipPbpVisualizationController>(
            container_.read(eventLoopProvider), container_.readShared(vcpCacheProvider),
            container_.readShared(vcpServiceProvider), monitor, pipPbpSwitchEntry(vcpEntriesForTab(spec, HomeTab::pipPbp))),
        localization_, bodies_[tab]);
  }
}

SettingRowsModel* OsdCardsModel::body(int tab) const {
  const auto found = bodies_.find(tab);
  return found == bodies_.end() ? nullptr : found->second.data();
}

PipPbpVisualizationModel* OsdCardsModel::visualization(int tab) const {
  const auto found = visualizations_.find(tab);
  return found == visualizations_.end() ? nullptr : found->second.data();
}

void OsdCardsModel::release(int tab) {
  if (tab == openTab()) return;
  const auto found = bodies_.find(tab);
  if (found == bodies_.end()) return;
  // Deleted later: the closing card's delegates may still be reading it in this frame.
  if (found->second) found->second->deleteLater();
  bodies_.erase(found);
  visualizations_.erase(tab);
  Q_EMIT bodiesChanged();
}

void OsdCardsModel::close() { homeTab_.hide(); }

QVariantMap OsdCardsModel::place(double sceneWidth, double sceneHeight, double anchorX, double anchorY) const {
  const auto placed = placeOsdCategoryCard(SizeF{sceneWidth, sceneHeight}, PointF{anchorX, anchorY});
  return {{"x", placed.topLeft.x},
          {"y", placed.topLeft.y},
          {"maxHeight", placed.maxHeight},
          {"originX", placed.scaleOrigin.x},
          {"originY", placed.scaleOrigin.y}};
}

// The category cards open and close as the quick settings card does.
double OsdCardsModel::reveal(double animation) const { return quickSettingsCardReveal(animation); }

bool OsdCardsModel::acceptsPointer(double animation) const { return quickSettingsCardAcceptsPointer(animation); }

}  // namespace dravolin
