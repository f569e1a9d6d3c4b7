#include <chrono>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/orravan_lock_rows.h"
#include "features/monitors/specs/vcp_catalogue.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {

namespace {

using namespace std::chrono_literals;

VcpSpec buildVx34hnt() {
  using namespace vcp_catalogue;
  VcpSpec spec;
  spec.matches = {{.manufacturerId = "ORV", .model = "VX34HNT"}};
  spec.osdTabsEnabled = true;
  spec.entries = {
      // Gaming
      aimPoint(), sniperScope(), refreshRateNum(), freeSyncPremium(), mprt(), darkBoost(), sizeSimulationWith27(),
      aspectRatioWith21By9(), overdrive(),
      // Picture
      brightness(), contrast(), sharpnessStep5(), dcr(), hdr400(), colorSpaceWithBt2020(), colorTemperatureCold(),
      redGain(), greenGain(), blueGain(), hueRed(), hueGreen(), hueBlue(), hueCyan(), hueMagenta(), hueYellow(),
      saturationRed(), saturationGreen(), saturationBlue(), saturationCyan(), saturationMagenta(),
      saturationYellow(), gamma(), lowBlueLight10(), rgbRange(),
      // PIP/PBP
      pipPbp(), pipPbpSourceHdmiDp(), pipSizePosition(), displaySwitch(), pipPbpAudioHdmiDp(),
      // System
      languageWithBrazilianPortuguese(), volume(), mute(), osdTimeout(), osdTransparency(), powerIndicator(),
      shutdownTimerFiveSteps(), dfrMode(), displayPortVersion(), hFrequency(), vFrequency(), pixelClock(),
      factoryReset(), powerMode(),
      // In no tab
      categoryReset({.pipPbp = true, .oledCare = false}),
      imageMode({.mode38 = "HDR400", .mode34 = nullptr, .mode33 = "HDR Game"}),
      inputSelectHdmiDp(),
  };

  VcpSpecTraits& traits = spec.traits;
  traits.hdrGate = VcpHdrGate{.code = 0x2E, .value = 0, .settleDelay = std::nullopt};
  traits.resetSettleDelay = 10s;
  traits.imageModeDelays = {{2, 3s}};
  traits.aimPointStyle = AimPointStyle::set2;
  traits.hdrLockedCodes = {0xDB};
  traits.mutualExclusions = {{.first = 0xF0, .second = 0xF1, .offValue = 0}};
  traits.lockTable = vxLockRows({0x10, 0x12, 0xD2, 0x85});
  return spec;
}

}  // namespace

const VcpSpec& vx34hntVcpSpec() {
  static const VcpSpec spec = buildVx34hnt();
  return spec;
}

}  // namespace dravolin
