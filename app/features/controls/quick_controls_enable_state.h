#pragma once

#include <map>
#include <set>

#include "features/monitors/model/monitor.h"
#include "features/monitors/rules/vcp_entry_enable_state.h"
#include "features/monitors/specs/vcp_codes.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {


// The codes the quick controls care about besides their two sliders.
struct QuickControlsCodes {
  // Codes whose value decides whether the sliders are enabled: PIP/PBP mode (models that have
  // it), the HDR gate code (models that have one), image mode, and the rule codes.
  std::set<int> watched;
  // Codes the controls read themselves when the cache lacks them: both sliders and the rule
  // codes (DCR when the model has it, MPRT and colour space when they lock something). The
  // PIP/PBP mode, the gate and image mode are left to the views that own them.
  std::set<int> readWhenMissing;
  friend bool operator==(const QuickControlsCodes&, const QuickControlsCodes&) = default;
};

QuickControlsCodes quickControlsCodes(const VcpSpec& spec);

struct QuickControlsEnableState {
  bool hdrActive = false;
  VcpEntryEnableState brightness;
  VcpEntryEnableState contrast;
  friend bool operator==(const QuickControlsEnableState&, const QuickControlsEnableState&) = default;
};

// Whether each slider is enabled, from the values known so far of the watched codes (codes
// missing from `values`, or not watched, count as unknown and never lock). While HDR is
// active on a model with OSD tabs both sliders are locked, whatever the rules say.
QuickControlsEnableState resolveQuickControlsEnableState(const Monitor& monitor, const VcpSpec& spec,
                                                         const std::map<int, int>& values);

}  // namespace dravolin
