#include "features/controls/linked_brightness/linked_brightness_settings.h"

namespace dravolin {
namespace {

using Json = nlohmann::ordered_json;

bool isEnd(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_number_integer();
}

}  // namespace

LinkedBrightnessSettings LinkedBrightnessSettings::fromJson(const Json& stored) {
  LinkedBrightnessSettings settings;
  if (!stored.is_object()) return settings;
  if (const auto enabled = stored.find("enabled"); enabled != stored.end() && enabled->is_boolean()) {
    settings.enabled = enabled->get<bool>();
  }
  const auto monitors = stored.find("monitors");
  if (monitors == stored.end() || !monitors->is_object()) return settings;
  for (const auto& [id, entry] : monitors->items()) {
    if (!entry.is_object() || !isEnd(entry, "atLinked0") || !isEnd(entry, "atLinked100")) continue;
    settings.calibrations[id] = clampedCalibration({entry.at("atLinked0").get<int>(), entry.at("atLinked100").get<int>()});
  }
  return settings;
}

Json LinkedBrightnessSettings::toJson(const Json& stored) const {
  Json out = stored.is_object() ? stored : Json::object();
  out["enabled"] = enabled;
  if (!out.contains("monitors") || !out["monitors"].is_object()) out["monitors"] = Json::object();
  for (const auto& [id, calibration] : calibrations) {
    auto& entry = out["monitors"][id];
    if (!entry.is_object()) entry = Json::object();
    entry["atLinked0"] = calibration.atLinked0;
    entry["atLinked100"] = calibration.atLinked100;
  }
  return out;
}

BrightnessCalibration LinkedBrightnessSettings::calibrationOf(const std::string& monitorId) const {
  const auto found = calibrations.find(monitorId);
  return found == calibrations.end() ? BrightnessCalibration{} : found->second;
}

}  // namespace dravolin
