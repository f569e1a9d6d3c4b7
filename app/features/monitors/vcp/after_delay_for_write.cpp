#include "features/monitors/vcp/after_delay_for_write.h"

#include "features/monitors/specs/image_mode_delay.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

constexpr std::uint8_t kColorTemperatureRequest = 0x0C;
constexpr Duration kColorTemperatureSpacing = std::chrono::milliseconds(200);
constexpr Duration kDefaultSpacing = std::chrono::milliseconds(50);

bool isRestoreCommand(std::uint8_t code) { return code == 0x04 || code == 0x05 || code == 0x06 || code == 0x08; }

}  // namespace

Duration afterDelayForWrite(std::uint8_t code, std::uint32_t value, const Monitor& monitor) {
  const auto& spec = resolveVcpSpec(monitor.name, monitor.manufacturerId);
  if (code == kColorTemperatureRequest) return kColorTemperatureSpacing;
  if (isRestoreCommand(code)) return resetSettleDelayOf(spec.traits);
  if (code == kVcpImageModeCode) return imageModeDelayForSpec(spec, static_cast<int>(value));
  const auto& gate = spec.traits.hdrGate;
  if (gate && gate->code == code && monitor.hdrEnabled) return gate->settleDelay ? Duration(*gate->settleDelay) : kDefaultSpacing;
  return kDefaultSpacing;
}

}  // namespace dravolin
