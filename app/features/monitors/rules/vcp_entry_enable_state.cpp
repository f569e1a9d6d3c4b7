#include "features/monitors/rules/vcp_entry_enable_state.h"

#include <algorithm>

#include "features/monitors/rules/vcp_dependency_rules.h"

namespace dravolin {
namespace {

VcpEntryEnableState resolveTarget(const std::string& key, const VcpStateView& view) {
  for (const auto& rule : kVcpDependencyRules()) {
    if (std::find(rule.targets.begin(), rule.targets.end(), key) == rule.targets.end()) continue;
    const auto available = rule.condition->evaluate(view);
    if (available.has_value() && !*available) return {false, rule.reason, rule.id};
  }
  return kVcpEntryEnabled;
}

}  // namespace

VcpEntryEnableState resolveEntryEnableState(const VcpSpecEntry& entry, const VcpStateView& view) {
  return resolveTarget(entryTargetKey(entry.code), view);
}

VcpEntryEnableState resolveSubFieldEnableState(int code, const VcpStateView& view, std::string_view subFieldId) {
  return resolveTarget(subFieldTargetKey(code, subFieldId), view);
}

}  // namespace dravolin
