#pragma once

#include <optional>
#include <string>

#include "features/monitors/model/monitor.h"

namespace dravolin {

// What a hotkey press did to one monitor, for the level indicator on that monitor's screen:
// the setting, and its new value (levels: value of maximum; choices: the option's label key),
// or the reason it was left alone; for a profile, its name.
struct LevelIndication {
  enum class Setting { brightness, contrast, inputSource, imageMode, profile };
  Monitor monitor;
  Setting setting = Setting::brightness;
  std::optional<int> value;
  std::optional<int> maximum;
  std::string optionLabel;               // English source text, the localization key
  std::string profileName;
  std::optional<std::string> lockReason;  // a lock reason key when locked
};

}  // namespace dravolin
