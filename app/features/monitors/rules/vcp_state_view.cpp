#include "features/monitors/rules/vcp_state_view.h"

#include <utility>

namespace dravolin {
namespace {

constexpr int kPipPbpModeCode = 0xA5;
constexpr int kPipOn = 1;
constexpr int kPbpOn = 2;

}  // namespace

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
  if (pipPbpMode == kPipOn || pipPbpMode == kPbpOn) return false;
  const auto& gate = traits_->hdrGate;
  if (!gate) return true;
  const auto gateValue = (*this)[gate->code];
  return !gateValue || *gateValue == gate->value;
}

}  // namespace dravolin
