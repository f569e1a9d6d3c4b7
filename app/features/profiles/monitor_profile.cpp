#include "features/profiles/monitor_profile.h"

#include <algorithm>
#include <cctype>

#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

std::vector<VcpEntryPtr> profileEntries(const VcpSpec& spec) {
  std::vector<VcpEntryPtr> kept;
  for (const auto& entry : spec.entries) {
    if (entry->writeOnly) continue;
    const auto kind = entry->kind();
    if (kind == VcpEntryKind::procedure) continue;
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const VcpEntryPtr& other) { return other->code == entry->code; });
    if (!seen) kept.push_back(entry);
  }
  return kept;
}

bool profileFitsMonitor(const MonitorProfile& profile, const Monitor& monitor) {
  return upper(profile.manufacturerId) == upper(monitor.manufacturerId) && trimmed(profile.model) == trimmed(monitor.name);
}

std::optional<std::string> profileMismatch(const MonitorProfile& profile, const Monitor& monitor) {
  if (profileFitsMonitor(profile, monitor)) return std::nullopt;
  return "the profile was saved from a " + profile.model + ", this monitor is a " + trimmed(monitor.name) +
         ": profiles apply only to monitors of the model they were saved from";
}

bool profileSavedFrom(const MonitorProfile& profile, const Monitor& monitor) {
  if (!profileFitsMonitor(profile, monitor)) return false;
  return profile.monitorId == monitor.id || (!profile.monitorSerial.empty() && profile.monitorSerial == monitor.serialNumber);
}

std::vector<MonitorProfile> profilesForMonitor(const std::vector<MonitorProfile>& profiles, const Monitor& monitor) {
  std::vector<MonitorProfile> fitting;
  for (const auto& profile : profiles) {
    if (profileFitsMonitor(profile, monitor)) fitting.push_back(profile);
  }
  std::stable_partition(fitting.begin(), fitting.end(),
                        [&](const MonitorProfile& profile) { return profileSavedFrom(profile, monitor); });
  return fitting;
}

std::string profileCodeKey(int code) { return vcpCodeText(static_cast<std::uint8_t>(code)); }

}  // namespace dravolin
