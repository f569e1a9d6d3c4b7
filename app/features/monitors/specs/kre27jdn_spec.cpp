#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_catalogue.h"

namespace dravolin {

namespace {

VcpSpec buildKre27jdn() {
  using namespace vcp_catalogue;
  VcpSpec spec;
  spec.matches = {{.manufacturerId = "ORV", .model = "KRE27JDN"}};
  spec.osdTabsEnabled = true;
  spec.entries = {
      // Gaming
      aimPoint(), sniperScope(), refreshRateNum(), freeSyncPremiumPro(), antiFlickerLevels(), darkBoost(), dsc(),
      sizeSimulation(), aspectRatio(), lightingOnOff(), lightMode(), lightColor(),
      // Picture
      brightness(), contrast(), sharpnessStep25(), peakBrightness(), hdr10(), colorSpace(),
      colorTemperatureCooler(), redGain(), greenGain(), blueGain(), hueRed(), hueGreen(), hueBlue(), hueCyan(),
      hueMagenta(), hueYellow(), saturationRed(), saturationGreen(), saturationBlue(), saturationCyan(),
      saturationMagenta(), saturationYellow(), gamma(), lowBlueLight100(), rgbRange(),
      // PIP/PBP
      pipPbp(), pipPbpSourceWithTypeC(), pipSizePosition(), displaySwitch(), pipPbpAudioWithTypeC(), kvm(),
      // OLED care
      protectNotice(), pixelRefresh(), pixelShiftTypes(), multiLogoDetectionOnOff(), oledUsageInfo(),
      // System
      languageWithoutUkrainian(), volume(), mute(), osdTimeout(), osdTransparency(), powerIndicator(),
      shutdownTimerFourSteps(), displayPort12(), typeCBandwidth(), hFrequency(), vFrequency(), factoryReset(),
      powerMode(),
      // In no tab
      categoryReset({.pipPbp = true, .oledCare = true}),
      imageMode({.mode38 = "HDR400 True Black", .mode34 = "HDR400 Movie", .mode33 = "HDR400 Game"}),
      inputSelectWithTypeC(),
  };

  VcpSpecTraits& traits = spec.traits;
  traits.hdrGate = VcpHdrGate{.code = 0x2C, .value = 0, .settleDelay = std::nullopt};
  traits.aimPointStyle = AimPointStyle::set1;
  traits.lockTable = {
      // Image modes FPS Game, sRGB, Movie, RTS Game, MOBA Game, Internet and User lock low blue
      // light, dark boost and aspect ratio.
      {.code = 0xDC, .values = {1, 2, 3, 4, 5, 14, 16}, .lockWhenMatched = true, .targets = {0x24, 0xF5, 0x86},
       .value = std::nullopt},
      // ECO locks low blue light and dark boost.
      {.code = 0xDC, .values = {}, .lockWhenMatched = true, .targets = {0x24, 0xF5}, .value = 8},
      // Any colour space but Native locks contrast, HDR10, colour temperature, gamma, low blue
      // light and dark boost.
      {.code = 0x2C, .values = {}, .lockWhenMatched = false, .targets = {0x12, 0x2E, 0x14, 0x72, 0x24, 0xF5},
       .value = 0},
      // FreeSync on locks aspect ratio.
      {.code = 0xF4, .values = {}, .lockWhenMatched = true, .targets = {0x86}, .value = 1},
  };
  return spec;
}

}  // namespace

const VcpSpec& kre27jdnVcpSpec() {
  static const VcpSpec spec = buildKre27jdn();
  return spec;
}

}  // namespace dravolin
