/*
 * Decides from a view of the monitor's state whether a profile's value may be written, and writes
 * nothing itself. An empty result means the value may go out; otherwise the block carries the
 * reason key. Composite settings are merged sub-field by sub-field, so one lock does not hold back
 * the rest.
 */
#include "features/profiles/profile_write_check.h"

#include <algorithm>

#include "features/controls/rows/category_body.h"
#include "features/home/image_mode/image_mode_presets.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
namespace {

std::optional<ProfileWriteBlock> blockOf(const VcpEntryEnableState& state) {
  if (state.enabled) return std::nullopt;
  return ProfileWriteBlock{state.reason.value_or(""), state.ruleId};
}

// Works out whether HDR is in effect, then looks for the value among the presets offered for that
// range. Without an HDR gate in the model's traits, no gate value is passed on.
bool presetSuitsRange(const VcpSpec& spec, const NonContinuousVcpEntry& modes, int value, const VcpStateView& view) {
  const auto& gate = spec.traits.hdrGate;
  const bool hdr = imageModeHdrEffective(view.monitor().hdrEnabled, view[kPipPbpModeCode], gate,
                                         gate ? view[gate->code] : std::nullopt);
  const auto offered = offeredImageModePresets(modes, hdr, std::nullopt).options;
  return std::any_of(offered.begin(), offered.end(), [value](const VcpOption& option) { return option.value == value; });
}

}  // namespace

std::optional<ProfileWriteBlock> profileWriteBlock(const VcpSpec& spec, const VcpSpecEntry& entry, int value,
                                                   const VcpStateView& view) {
  if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) {
    if (options->findOption(value) == nullptr) return ProfileWriteBlock{kProfileValueNotOffered, std::nullopt};
    if (entry.code == kVcpImageModeCode && !presetSuitsRange(spec, *options, value, view)) {
      return ProfileWriteBlock{kProfilePresetOfOtherRange, std::nullopt};
    }
  }
  // A setting that belongs to a home tab is judged by the tab's state, which takes the place of
  // the plain entry check below.
  if (const auto tab = homeTabForCode(entry.code)) return blockOf(categoryEnableState(*tab, spec, entry, view));
  return blockOf(resolveEntryEnableState(entry, view));
}

ProfileCompositeWrite profileCompositeWrite(const CompositeVcpEntry& entry, int current, int target,
                                            const VcpStateView& view) {
  ProfileCompositeWrite write{current, std::nullopt};
  for (const auto& subField : entry.subFields) {
    const int wanted = subFieldValue(*subField, target);
    // Equal sub-fields are passed over before the lock check, so a locked one that already holds
    // the wanted value is not reported.
    if (subFieldValue(*subField, current) == wanted) continue;
    if (auto block = blockOf(resolveSubFieldEnableState(entry.code, view, subField->id))) {
      if (!write.keptBack) write.keptBack = std::move(block);
      continue;
    }
    // Starting from the current value keeps locked bits: with two one-byte sub-fields, current
    // 0x0102, target 0x0304 and the low byte locked, the result is 0x0302.
    write.value = withSubFieldValue(*subField, write.value, wanted);
  }
  return write;
}

}  // namespace dravolin
