#include <chrono>

#include "features/monitors/specs/orravan_vcp_specs.h"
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
  traits.lockTable = {
      // Image mode User locks low blue light.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true, .targets = {0x24}, .value = 16},
      // Image mode sRGB locks contrast, colour temperature, gamma, low blue light, dark boost,
      // colour space and the six-axis colours.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true,
       .targets = withSixAxisCodes({0x12, 0x14, 0x72, 0x24, 0xF5, 0x2C}), .value = 2},
      // Low blue light above 0 locks colour temperature.
      {.code = 0x24, .values = {}, .lockWhenMatched = false, .targets = {0x14}, .value = 0},
      // MPRT on locks brightness, contrast, DCR and size simulation.
      {.code = 0xDB, .values = {}, .lockWhenMatched = true, .targets = {0x10, 0x12, 0xD2, 0x85}, .value = 1},
      // Any colour space but Native locks contrast, colour temperature, gamma, low blue light,
      // dark boost and the six-axis colours.
      {.code = 0x2C, .values = {}, .lockWhenMatched = false,
       .targets = withSixAxisCodes({0x12, 0x14, 0x72, 0x24, 0xF5}), .value = 0},
  };
  return spec;
}

}  // namespace

const VcpSpec& vx34hntVcpSpec() {
  static const VcpSpec spec = buildVx34hnt();
  return spec;
}

}  // namespace dravolin
