#include <chrono>

#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/orravan_lock_rows.h"
#include "features/monitors/specs/vcp_catalogue.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin {

namespace {

using namespace std::chrono_literals;

VcpSpec buildVx27hn() {
  using namespace vcp_catalogue;
  VcpSpec spec;
  spec.matches = {{.manufacturerId = "ORV", .model = "VX27HN"}};
  spec.osdTabsEnabled = true;
  spec.entries = {
      // Gaming
      aimPoint(), refreshRateNum(), freeSyncPremium(), mprt(), darkBoost(), aspectRatio(), overdrive(),
      // Picture
      brightness(), contrast(), sharpnessStep5(), dcr(), hdr10(), colorSpaceWithBt2020(), colorTemperatureCold(),
      redGain(), greenGain(), blueGain(), hueRed(), hueGreen(), hueBlue(), hueCyan(), hueMagenta(), hueYellow(),
      saturationRed(), saturationGreen(), saturationBlue(), saturationCyan(), saturationMagenta(),
      saturationYellow(), gamma(), lowBlueLight10(), rgbRange(),
      // System
      languageWithBrazilianPortuguese(), volume(), mute(), osdTimeout(), osdTransparency(), powerIndicator(),
      shutdownTimerFiveSteps(), displayPortVersion(), hFrequency(), vFrequency(), pixelClock(), factoryReset(),
      powerMode(),
      // In no tab
      categoryReset({.pipPbp = false, .oledCare = false}),
      imageMode({.mode38 = "HDR Normal", .mode34 = nullptr, .mode33 = "HDR Game"}),
      inputSelectHdmiDp(),
  };

  VcpSpecTraits& traits = spec.traits;
  traits.hdrGate = VcpHdrGate{.code = 0x2E, .value = 0, .settleDelay = 3s};
  traits.resetSettleDelay = 10s;
  traits.imageModeDelays = {{2, 3s}};
  traits.aimPointStyle = AimPointStyle::set2;
  traits.hdrLockedCodes = {0xDB};
  traits.lockTable = vxLockRows({0x10, 0x12, 0xD2});
  return spec;
}

}  // namespace

const VcpSpec& vx27hnVcpSpec() {
  static const VcpSpec spec = buildVx27hn();
  return spec;
}

}  // namespace dravolin
