#pragma once

#include <optional>

#include "core/theme/argb.h"
#include "core/theme/color_scheme.h"
#include "features/monitors/specs/home_tab.h"

namespace dravolin {

// The quick-settings rail button: highlighted while the card shows, dead while a tab is open
// (the tab's card has taken the card's place). The refresh button is always enabled, never
// highlighted.
struct SideRailState {
  bool quickSettingsActive = false;
  bool quickSettingsEnabled = true;
  friend bool operator==(const SideRailState&, const SideRailState&) = default;
};

SideRailState sideRailStateFor(bool quickSettingsVisible, const std::optional<HomeTab>& openTab);

struct RailButtonLook {
  Argb fill = 0;
  Argb border = 0;
  Argb icon = 0;
  friend bool operator==(const RailButtonLook&, const RailButtonLook&) = default;
};

RailButtonLook railButtonLookFor(const ColorScheme& scheme, bool active, bool enabled);

}  // namespace dravolin
