#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "features/controls/linked_brightness/brightness_calibration.h"

namespace dravolin {

// Linked brightness as the settings file keeps it, under "linkedBrightness":
//
//   {"enabled": true,
//    "monitors": {"<monitor id>": {"atLinked0": 10, "atLinked100": 85}, …}}
//
// A monitor without an entry uses 0 and 100. Values of the wrong type read as their
// defaults; keys this version does not know, and monitor entries it cannot read, are kept
// and written back as they were.
struct LinkedBrightnessSettings {
  bool enabled = false;
  std::map<std::string, BrightnessCalibration> calibrations;

  static LinkedBrightnessSettings fromJson(const nlohmann::ordered_json& stored);
  // `stored` is what was read, so that what this version does not understand survives.
  [[nodiscard]] nlohmann::ordered_json toJson(const nlohmann::ordered_json& stored) const;
  [[nodiscard]] BrightnessCalibration calibrationOf(const std::string& monitorId) const;

  friend bool operator==(const LinkedBrightnessSettings&, const LinkedBrightnessSettings&) = default;
};

}  // namespace dravolin
