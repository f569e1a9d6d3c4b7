#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/locale/app_localizations.h"
#include "core/loop/event_loop.h"
#include "features/hotkeys/level_indication.h"

namespace dravolin {

// How long the level indicator stays after the last press before it fades.
inline constexpr Duration kLevelIndicatorShowTime = std::chrono::milliseconds(1500);

// What the indicator on one monitor says: the setting's name and its value (a level as a
// number with its share of the bar; a choice by the option's name), or why it was left alone.
struct LevelIndicatorContent {
  std::string title;
  std::string value;
  std::optional<double> fraction;  // levels only: value ÷ maximum
  bool locked = false;
  friend bool operator==(const LevelIndicatorContent&, const LevelIndicatorContent&) = default;
};

LevelIndicatorContent levelIndicatorContent(const LevelIndication& indication, const AppLocalizations& texts);

// Where the indicator sits on its monitor, in desktop pixels: a bar centred near the bottom of
// the monitor's rectangle, like the monitor's own level bar.
struct LevelIndicatorBox {
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 84;
  int x = 0;
  int y = 0;
  friend bool operator==(const LevelIndicatorBox&, const LevelIndicatorBox&) = default;
};
LevelIndicatorBox levelIndicatorBox(const Monitor& monitor);

}  // namespace dravolin
