#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/vcp_catalogue.h"

namespace dravolin {

namespace {

VcpSpec buildVxe27hnb() {
  using namespace vcp_catalogue;
  VcpSpec spec;
  spec.matches = {{.manufacturerId = "ORV", .model = "VXE27HNB"}};
  spec.osdTabsEnabled = true;
  spec.entries = {
      // Gaming
      aimPoint(), sniperScope(), refreshRateNum(), freeSyncPremium(), antiFlickerOnOff(), darkBoost(), dsc(),
      sizeSimulation(), aspectRatio(),
      // Picture
      brightness(), contrast(), sharpnessStep25(), peakBrightness(), hdr10(), colorSpace(),
      colorTemperatureCooler(), redGain(), greenGain(), blueGain(), hueRed(), hueGreen(), hueBlue(), hueCyan(),
      hueMagenta(), hueYellow(), saturationRed(), saturationGreen(), saturationBlue(), saturationCyan(),
      saturationMagenta(), saturationYellow(), gamma(), lowBlueLight100(), rgbRange(),
      // OLED care
      protectNotice(), pixelRefresh(), pixelShiftSpeeds(), staticScreenDetection(), multiLogoDetectionLevels(),
      taskbarDetection(), boundaryDetection(), oledUsageInfo(),
      // System
      languageWithoutUkrainian(), volume(), mute(), osdTimeout(), osdTransparency(), powerIndicator(),
      shutdownTimerFiveSteps(), displayPort12(), hFrequency(), vFrequency(), factoryReset(), powerMode(),
      // In no tab
      categoryReset({.pipPbp = false, .oledCare = true}),
      imageMode({.mode38 = "HDR", .mode34 = "HDR Movie", .mode33 = "HDR Game"}),
      inputSelectTwoDp(),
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
      // DSC off locks anti-flicker.
      {.code = 0xF8, .values = {}, .lockWhenMatched = false, .targets = {0xED}, .value = 1},
  };
  return spec;
}

}  // namespace

const VcpSpec& vxe27hnbVcpSpec() {
  static const VcpSpec spec = buildVxe27hnb();
  return spec;
}

}  // namespace dravolin
