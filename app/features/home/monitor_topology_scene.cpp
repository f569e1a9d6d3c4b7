#include "features/home/monitor_topology_scene.h"

#include <utility>

#include "features/home/card_layout.h"
#include "features/home/image_mode_entry.h"
#include "features/monitors/grouping/monitor_aliases.h"
#include "features/monitors/specs/vcp_categories.h"

namespace dravolin {

MonitorTopologySceneModel buildTopologyScene(const std::vector<Monitor>& monitors,
                                             std::shared_ptr<const Monitor> selected, const VcpSpec* spec) {
  MonitorTopologySceneModel scene;
  scene.groups = groupMonitors(monitors);
  scene.slotGrid = computeSlotGrid(scene.groups);
  scene.aliases = computeAliasesForGroups(scene.groups);
  scene.selected = std::move(selected);
  const std::optional<std::string> selectedId =
      scene.selected ? std::optional<std::string>(scene.selected->id) : std::nullopt;
  scene.location = locateSelected(scene.groups, selectedId);
  scene.spec = scene.selected ? spec : nullptr;

  std::vector<CardEntry> entries =
      layoutCards(scene.groups, scene.slotGrid, scene.location.group, scene.location.member);
  sortForPainting(entries);
  scene.cards.reserve(entries.size());
  for (CardEntry& entry : entries) {
    const auto alias = scene.aliases.find(entry.monitor.id);
    const bool isSelected = selectedId == entry.monitor.id;
    std::string key = "home-monitor-" + entry.monitor.id;
    scene.cards.push_back({std::move(entry.monitor), alias == scene.aliases.end() ? std::string() : alias->second,
                           entry.slot, isSelected, std::move(key)});
  }

  scene.brandGradient = brandGradientFor(scene.selected.get());
  scene.offer = homeTabsOfferFor(scene.selected.get(), scene.spec);
  if (scene.spec != nullptr) {
    scene.hdrGate = scene.spec->traits.hdrGate;
    scene.pipPbp = specSupportsPipPbp(*scene.spec);
  }
  if (scene.offer.fullControl) {
    scene.imageModeEntry = imageModeEntryOf(*scene.spec);
    if (scene.imageModeEntry) {
      scene.imageModeBarKey = "image-mode-" + scene.selected->id;
      scene.quickSettingsTopInset = kImageModeBarInset;
    }
  }
  return scene;
}

}  // namespace dravolin
