#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/async/result.h"
#include "features/profiles/monitor_profile.h"

// The profile files: profiles.json, which holds every profile next to settings.json, and the
// file one profile is exported to. Both are versioned JSON objects:
//
//   {"format": "dravolin-profiles", "version": 1, "profiles": [PROFILE, ...]}
//   {"format": "dravolin-profile", "version": 1, "profile": PROFILE}
//
//   PROFILE = {"name": "Work", "model": "KRE27FWM", "manufacturerId": "ORV",
//              "monitor": {"id": "...", "serial": "..."}, "savedAt": "2027-01-03T12:38:00Z",
//              "values": {"0x10": 40, "0xDC": 1, ...}}
//
// A file of a later version, or one that breaks this shape anywhere, is refused as a whole.

namespace dravolin {

inline constexpr int kProfileFileVersion = 1;

// PROFILE as above, for tools that print profiles.
nlohmann::ordered_json profileToJson(const MonitorProfile& profile);

std::string encodeProfilesFile(const std::vector<MonitorProfile>& profiles);
Result<std::vector<MonitorProfile>> decodeProfilesFile(const std::string& text);

std::string encodeProfileExport(const MonitorProfile& profile);
Result<MonitorProfile> decodeProfileExport(const std::string& text);

}  // namespace dravolin
