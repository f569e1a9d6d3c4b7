/*
 * Turns one indication into the title, value text and bar fraction of the on-screen indicator, and
 * works out where its box sits on the monitor.
 */
#include "features/hotkeys/level_indicator_content.h"

#include <cmath>

#include "features/monitors/rules/vcp_texts.h"

namespace dravolin {

LevelIndicatorContent levelIndicatorContent(const LevelIndication& indication, const AppLocalizations& texts) {
  LevelIndicatorContent content;
  switch (indication.setting) {
    case LevelIndication::Setting::brightness: content.title = texts.quickSettingsBrightness(); break;
    case LevelIndication::Setting::contrast: content.title = texts.quickSettingsContrast(); break;
    case LevelIndication::Setting::inputSource: content.title = texts.hotkeysSectionInputs(); break;
    case LevelIndication::Setting::imageMode: content.title = texts.hotkeysSectionModes(); break;
    case LevelIndication::Setting::profile: content.title = texts.profilesApplying(); break;
  }
  if (indication.setting == LevelIndication::Setting::profile) {
    // Why a profile was not applied is one of the hotkeys' own texts.
    const auto why = indication.lockReason ? stringKeyFromName(*indication.lockReason) : std::nullopt;
    // Locked even when the reason has no text of its own; the value then falls back to the
    // profile's name.
    content.locked = indication.lockReason.has_value();
    content.value = why ? texts.text(*why) : indication.profileName;
  } else if (indication.lockReason) {
    content.locked = true;
    content.value = localizedVcpReason(texts, *indication.lockReason);
  } else if (indication.value && indication.maximum && *indication.maximum > 0) {
    // The maximum is above zero here, which the division needs: 30 of 120 gives the text "30" and
    // a fraction of 0.25.
    content.value = std::to_string(*indication.value);
    content.fraction = static_cast<double>(*indication.value) / *indication.maximum;
  } else {
    content.value = localizedVcpText(texts, indication.optionLabel);
  }
  return content;
}

// Works in desktop coordinates, so the monitor's position is part of the sum: at x 1920 with width
// 1920 the centre is 2880. With a height of 1080 from y 0, the box's lower edge lies at 972, 108
// above the bottom.
LevelIndicatorBox levelIndicatorBox(const Monitor& monitor) {
  const double centreX = monitor.position.x + monitor.size.width / 2;
  const double bottom = monitor.position.y + monitor.size.height;
  // A tenth of the height above the bottom edge, clear of a taskbar.
  return {static_cast<int>(std::lround(centreX - LevelIndicatorBox::kWidth / 2.0)),
          static_cast<int>(std::lround(bottom - monitor.size.height * 0.1 - LevelIndicatorBox::kHeight))};
}

}  // namespace dravolin
