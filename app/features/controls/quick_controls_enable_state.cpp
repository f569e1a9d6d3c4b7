#include "features/controls/quick_controls_enable_state.h"

#include <algorithm>
#include <optional>

#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_categories.h"

namespace dravolin {
namespace {

bool locksFrom(const VcpSpecTraits& traits, int code) {
  return std::any_of(traits.lockTable.begin(), traits.lockTable.end(), [code](const VcpLockWhen& row) { return row.code == code; });
}

}  // namespace

QuickControlsCodes quickControlsCodes(const VcpSpec& spec) {
  std::set<int> ruleCodes;
  if (spec.findEntry(kDcrCode) != nullptr) ruleCodes.insert(kDcrCode);
  for (const int locker : {kMprtCode, kColorSpaceCode}) {
    if (locksFrom(spec.traits, locker)) ruleCodes.insert(locker);
  }
  QuickControlsCodes codes{ruleCodes, ruleCodes};
  codes.watched.insert(kVcpImageModeCode);
  if (specSupportsPipPbp(spec)) codes.watched.insert(kPipPbpModeCode);
  if (spec.traits.hdrGate) codes.watched.insert(spec.traits.hdrGate->code);
  codes.readWhenMissing.insert(kBrightnessCode);
  codes.readWhenMissing.insert(kContrastCode);
  return codes;
}

QuickControlsEnableState resolveQuickControlsEnableState(const Monitor& monitor, const VcpSpec& spec,
                                                         const std::map<int, int>& values) {
  const auto watched = quickControlsCodes(spec).watched;
  const VcpStateView view(
      monitor,
      [&values, &watched](int code) -> std::optional<int> {
        if (watched.count(code) == 0) return std::nullopt;
        const auto found = values.find(code);
        return found == values.end() ? std::nullopt : std::optional(found->second);
      },
      spec.traits);

  if (spec.osdTabsEnabled && view.hdrEnabled()) {
    const VcpEntryEnableState locked{false, kHdrActiveReason, std::nullopt};
    return {true, locked, locked};
  }
  const auto stateOf = [&](int code) {
    const auto* entry = spec.findEntry(code);
    return entry == nullptr ? kVcpEntryEnabled : resolveEntryEnableState(*entry, view);
  };
  return {false, stateOf(kBrightnessCode), stateOf(kContrastCode)};
}

}  // namespace dravolin
