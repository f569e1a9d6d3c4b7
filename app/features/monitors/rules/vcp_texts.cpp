#include "features/monitors/rules/vcp_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>

namespace dravolin {
namespace {

// Besides the table texts this covers what the screens compose: the group headings of the
// picture tab and the captions of the per-tab reset entries.
constexpr std::array<std::string_view, 106> kKnownVcpTexts{
    "1.5X Zoom",        "120 Minutes",      "16hrs Usage",     "2X Zoom",          "30 Minutes",
    "45 Minutes",       "4hrs Usage",       "4X Zoom",         "60 Minutes",       "6-axis Color",
    "8hrs Usage",       "Aim Point",        "Aspect Ratio",    "Auto",             "Blue",
    "Breathe",          "Brightness",       "Cold",            "Color Space",      "Color Temperature",
    "Contrast",         "Cool",             "Cooler",          "Cyan",             "Dark Boost",
    "DFR Mode",         "Display Switch",   "Execute",         "Extreme",          "Factory Reset",
    "Fast",             "FPS Game",         "Full",            "Gaming",           "Gamma",
    "Green",            "H.Frequency",      "HDR Game",        "HDR Movie",        "HDR Normal",
    "High",             "Hue",              "Input Select",    "Internet",         "Language",
    "Left Bottom",      "Left Top",         "Limited",         "Location",         "Low",
    "Low Blue Light",   "Magenta",          "Mixed",           "MOBA Game",        "Mode 1",
    "Mode 2",           "Mode 3",           "Mode 4",          "Mode 5",           "Movie",
    "Mute",             "Native",           "Normal",          "Off",              "OLED Care",
    "OLED Usage Info",  "On",               "OSD Timeout",     "OSD Transparency", "PBP Size",
    "Peak Brightness",  "Picture",          "PIP Size",        "Pixel Clock",      "Pixel Refresh",
    "Pixel Shift",      "Power Indicator",  "Red",             "Reducing Level",   "Refresh Rate Num",
    "Reset Gaming",     "Reset OLED Care",  "Reset Picture",   "Reset PIP/PBP",    "RGB Range",
    "Right Bottom",     "Right Top",        "RTS Game",        "Saturation",       "Scroll",
    "Sharpness",        "Shutdown Timer",   "Size Simulation", "Slow",             "Sniper Scope",
    "Standard",         "Standby",          "Starting in",     "Static",           "Time Required",
    "User",             "User Color",       "V.Frequency",     "Volume",           "Warm",
    "Yellow",
};

constexpr std::array<std::string_view, 20> kVcpReasonKeys{
    "vcpReasonRequiresUserColor",
    "vcpReasonHdrActive",
    "vcpReasonRequiresPipPbpOn",
    "vcpReasonRequiresTypeCPipSource",
    "vcpReasonRequiresPipOn",
    "vcpReasonRequiresPbpOn",
    "vcpReasonRestrictedByImageMode",
    "vcpReasonRequiresFreeSyncOn",
    "vcpReasonRestrictedByFreeSync",
    "vcpReasonRequiresDisplayPortInput",
    "vcpReasonRequiresDp12Off",
    "vcpReasonRequiresRefreshRate75",
    "vcpReasonRequiresSizeSimulationFull",
    "vcpReasonRequiresAimPointOff",
    "vcpReasonRequiresSniperScopeOff",
    "vcpReasonRestrictedByDcr",
    "vcpReasonRestrictedByMprt",
    "vcpReasonRequiresNativeColorSpace",
    "vcpReasonRestrictedByLowBlueLight",
    "vcpReasonRequiresDscOn",
};

bool isPartSeparator(char c) { return c == ' ' || c == '-' || c == '.' || c == '/'; }

// Only the listed texts are looked up: "off" would otherwise derive the key of "Off".
const std::map<std::string_view, StringKey, std::less<>>& vcpTextKeys() {
  static const auto keys = [] {
    std::map<std::string_view, StringKey, std::less<>> result;
    for (const auto text : kKnownVcpTexts) {
      if (const auto key = stringKeyFromName(vcpTextKeyName(text))) result.emplace(text, *key);
    }
    return result;
  }();
  return keys;
}

}  // namespace

std::string vcpTextKeyName(std::string_view text) {
  std::string name = "vcpText";
  bool startOfPart = true;
  for (const char c : text) {
    if (isPartSeparator(c)) {
      startOfPart = true;
      continue;
    }
    name += startOfPart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    startOfPart = false;
  }
  return name;
}

std::string localizedVcpText(const AppLocalizations& localizations, std::string_view text) {
  const auto& keys = vcpTextKeys();
  const auto found = keys.find(text);
  if (found == keys.end()) return std::string(text);
  return localizations.text(found->second);
}

std::string localizedVcpReason(const AppLocalizations& localizations, std::string_view key) {
  if (std::find(kVcpReasonKeys.begin(), kVcpReasonKeys.end(), key) == kVcpReasonKeys.end()) return std::string(key);
  const auto stringKey = stringKeyFromName(key);
  if (!stringKey) return std::string(key);
  return localizations.text(*stringKey);
}

std::span<const std::string_view> knownVcpTexts() { return kKnownVcpTexts; }

std::span<const std::string_view> vcpReasonKeys() { return kVcpReasonKeys; }

}  // namespace dravolin
