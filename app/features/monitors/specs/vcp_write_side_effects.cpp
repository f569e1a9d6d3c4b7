#include "features/monitors/specs/vcp_write_side_effects.h"

namespace dravolin {

const std::vector<VcpWriteSideEffectRule>& kVcpWriteSideEffectRules() {
  // Changing the volume unmutes: mute (0x8D) reads 1 when on and is switched off with 2.
  static const std::vector<VcpWriteSideEffectRule> rules{
      {.ruleId = "volume_clears_mute", .triggerCode = 0x62, .vcpCode = 0x8D, .value = 2, .whenValues = {1}},
  };
  return rules;
}

std::vector<VcpWriteSideEffect> resolveWriteSideEffects(const VcpCachedValueReader& readCached,
                                                        const VcpSpec& spec, int code) {
  std::vector<VcpWriteSideEffect> effects;
  for (const VcpWriteSideEffectRule& rule : kVcpWriteSideEffectRules()) {
    if (rule.triggerCode != code || spec.findEntry(rule.triggerCode) == nullptr) continue;
    const auto* target = vcpEntryAs<NonContinuousVcpEntry>(spec.findEntry(rule.vcpCode));
    if (target == nullptr || target->findOption(rule.value) == nullptr) continue;
    const std::optional<int> cached = readCached(rule.vcpCode);
    if (!cached || !rule.whenValues.contains(*cached)) continue;
    effects.push_back({.ruleId = rule.ruleId, .value = rule.value, .vcpCode = rule.vcpCode});
  }
  return effects;
}

}  // namespace dravolin
