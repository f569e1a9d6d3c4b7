#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/home/home_tabs_offer.h"
#include "features/home/locate_selected.h"
#include "features/home/scene_background.h"
#include "features/monitors/grouping/card_slot.h"
#include "features/monitors/grouping/monitor_grouping.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The quick settings card keeps below the image mode bar when the bar is shown.
inline constexpr double kImageModeBarInset = 84;

// One monitor card of the scene, ready to draw.
struct SceneCard {
  Monitor monitor;
  std::string alias;  // "" when the monitor has none
  CardSlot slot;
  bool selected = false;
  std::string key;  // "home-monitor-" and the id: the card keeps its animation under it
};

// Everything the topology scene shows for one monitor list and selection.
struct MonitorTopologySceneModel {
  std::vector<MonitorGroup> groups;
  std::vector<GridSlot> slotGrid;
  std::map<std::string, std::string> aliases;
  std::shared_ptr<const Monitor> selected;  // null: no selection
  SelectedLocation location;                // of the selected monitor; (0, 0) without one
  const VcpSpec* spec = nullptr;            // the selected monitor's; null without one
  std::vector<SceneCard> cards;             // painting order, back to front
  std::optional<LinearGradient> brandGradient;
  HomeTabsOffer offer;                      // tab bar and category cards
  // The image mode bar's entry; null when no bar is shown (no full control or no presets).
  std::shared_ptr<const NonContinuousVcpEntry> imageModeEntry;
  std::optional<VcpHdrGate> hdrGate;        // of the spec's traits, for the image mode bar
  bool pipPbp = false;                      // the spec has a PIP/PBP mode entry
  std::string imageModeBarKey;              // "image-mode-" and the id, "" without a bar
  double quickSettingsTopInset = 0;
};

// The scene for `monitors` with `selected` (one of them, or null) and the selected monitor's
// effective model table (null without a selection).
MonitorTopologySceneModel buildTopologyScene(const std::vector<Monitor>& monitors,
                                             std::shared_ptr<const Monitor> selected, const VcpSpec* spec);

}  // namespace dravolin
