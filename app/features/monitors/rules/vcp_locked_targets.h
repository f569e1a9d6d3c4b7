#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/locale/app_localizations.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// The monitor state to evaluate the dependency rules against, as a script states it.
struct VcpRulesInput {
  std::map<int, int> values;          // code → current value; codes not listed are unknown
  std::optional<double> refreshRate;  // Hz; none when unknown
  bool hdrEnabled = false;            // Windows reports HDR on for the monitor
};

// One entry or composite sub-field that the rules lock.
struct VcpLockedTarget {
  std::string target;      // "vcp_0x12", "vcp_0xEC.vcp_0xEC_S0"
  std::string ruleId;
  std::string reason;      // localization key
  std::string reasonText;  // the reason in the language of the localizations used
  friend bool operator==(const VcpLockedTarget&, const VcpLockedTarget&) = default;
};

// Every locked entry of `spec` and every locked sub-field of its composite entries, in entry
// order, each composite followed by its sub-fields.
std::vector<VcpLockedTarget> evaluateLockedTargets(const VcpSpec& spec, const VcpRulesInput& input,
                                                   const AppLocalizations& localizations);

}  // namespace dravolin
