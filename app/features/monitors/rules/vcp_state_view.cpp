#include "features/monitors/rules/vcp_state_view.h"

#include <utility>

#include "features/monitors/specs/vcp_codes.h"

namespace dravolin {
VcpStateView::VcpStateView(Monitor monitor, VcpValueLookup lookup, const VcpSpecTraits& traits)
    : monitor_(std::move(monitor)), lookup_(std::move(lookup)), traits_(&traits) {}

std::optional<int> VcpStateView::operator[](int code) const {
  if (!lookup_) return std::nullopt;
  return lookup_(code);
}

bool VcpStateView::hdrEnabled() const {
  if (!monitor_.hdrEnabled) return false;
  // The monitor drops HDR while it splits the screen between sources.
  const auto pipPbpMode = (*this)[kPipPbpModeCode];
  if (pipPbpMode == kPipPbpModePip || pipPbpMode == kPipPbpModePbp) return false;
  const auto& gate = traits_->hdrGate;
  if (!gate) return true;
  const auto gateValue = (*this)[gate->code];
  return !gateValue || *gateValue == gate->value;
}

}  // namespace dravolin
