#include "features/monitors/rules/vcp_locked_targets.h"

#include <utility>

#include "features/monitors/rules/vcp_dependency_rule.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/rules/vcp_texts.h"

namespace dravolin {
namespace {

void addIfLocked(std::vector<VcpLockedTarget>& locked, std::string target, const VcpEntryEnableState& state,
                 const AppLocalizations& localizations) {
  if (state.enabled) return;
  const std::string reason = state.reason.value_or("");
  locked.push_back({std::move(target), state.ruleId.value_or(""), reason, localizedVcpReason(localizations, reason)});
}

}  // namespace

std::vector<VcpLockedTarget> evaluateLockedTargets(const VcpSpec& spec, const VcpRulesInput& input,
                                                   const AppLocalizations& localizations) {
  Monitor monitor;
  monitor.refreshRate = input.refreshRate.value_or(0);
  monitor.hdrEnabled = input.hdrEnabled;
  const auto& values = input.values;
  const VcpStateView view(
      monitor,
      [&values](int code) -> std::optional<int> {
        const auto found = values.find(code);
        if (found == values.end()) return std::nullopt;
        return found->second;
      },
      spec.traits);

  std::vector<VcpLockedTarget> locked;
  for (const auto& entry : spec.entries) {
    addIfLocked(locked, entryTargetKey(entry->code), resolveEntryEnableState(*entry, view), localizations);
    const auto* composite = vcpEntryAs<CompositeVcpEntry>(*entry);
    if (composite == nullptr) continue;
    for (const auto& subField : composite->subFields) {
      addIfLocked(locked, subFieldTargetKey(entry->code, subField->id),
                  resolveSubFieldEnableState(entry->code, view, subField->id), localizations);
    }
  }
  return locked;
}

}  // namespace dravolin
