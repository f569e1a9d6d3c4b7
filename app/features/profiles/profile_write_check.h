#pragma once

#include <optional>
#include <string>

#include "features/monitors/rules/vcp_state_view.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// Why a profile's value is not written: a localization key, and the rule when a rule locks it.
struct ProfileWriteBlock {
  std::string reason;
  std::optional<std::string> ruleId;
  friend bool operator==(const ProfileWriteBlock&, const ProfileWriteBlock&) = default;
};

// The value the model does not offer (an option it lacks).
inline constexpr const char* kProfileValueNotOffered = "profileSkipValueNotOffered";
// An image mode of the other dynamic range: HDR presets need HDR, the others need SDR.
inline constexpr const char* kProfilePresetOfOtherRange = "profileSkipPresetOtherRange";

// Whether `value` may be written to `entry` in the state `view` shows: the option exists, an
// image mode suits the dynamic range in effect, and neither the dependency rules nor the
// picture tab's HDR lock hold the setting, exactly as the application's own controls decide.
// Composites are checked per sub-field by `profileCompositeWrite`.
std::optional<ProfileWriteBlock> profileWriteBlock(const VcpSpec& spec, const VcpSpecEntry& entry, int value,
                                                   const VcpStateView& view);

// What to write to a composite to bring it from `current` towards `target`: the bits of
// every sub-field the rules leave open take the target's, locked ones keep the monitor's.
struct ProfileCompositeWrite {
  int value = 0;
  std::optional<ProfileWriteBlock> keptBack;  // the first locked sub-field that differs
};
ProfileCompositeWrite profileCompositeWrite(const CompositeVcpEntry& entry, int current, int target,
                                            const VcpStateView& view);

}  // namespace dravolin
