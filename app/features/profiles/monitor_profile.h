#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// A monitor's whole OSD state under a name: the value of every setting of its model's table
// that can be read and written back, and where and when it was taken.
struct MonitorProfile {
  std::string name;
  std::string model;           // the monitor's EDID name, as the model tables match it
  std::string manufacturerId;  // three-letter EDID id
  std::string monitorId;       // the monitor it was saved from, to offer it first there
  std::string monitorSerial;   // its EDID serial, "" when the monitor reports none
  std::string savedAt;         // UTC, "2027-01-03T12:38:00Z"
  std::map<int, int> values;   // VCP code → value; composites as one value
  friend bool operator==(const MonitorProfile&, const MonitorProfile&) = default;
};

// The entries a profile keeps: settings and composites that are read and written, in the
// table's order; never actions, readings or buttons.
std::vector<VcpEntryPtr> profileEntries(const VcpSpec& spec);

// Whether `profile` was saved from a monitor of `monitor`'s model (the maker compared
// without regard to case, the model exactly after trimming).
bool profileFitsMonitor(const MonitorProfile& profile, const Monitor& monitor);

// Why `profile` cannot be applied to `monitor`, or none when it can.
std::optional<std::string> profileMismatch(const MonitorProfile& profile, const Monitor& monitor);

// Whether `profile` was saved from this very monitor (same id, or the same serial number).
bool profileSavedFrom(const MonitorProfile& profile, const Monitor& monitor);

// `profiles` with those saved from `monitor` first, then the others of its model, each in
// their own order; profiles of other models are left out.
std::vector<MonitorProfile> profilesForMonitor(const std::vector<MonitorProfile>& profiles, const Monitor& monitor);

// "0x10": how profile files and messages name a code.
std::string profileCodeKey(int code);

}  // namespace dravolin
