#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/orravan_lock_rows.h"
#include "features/monitors/specs/vcp_catalogue.h"

namespace dravolin {

namespace {

VcpSpec buildKre27fwm() {
  using namespace vcp_catalogue;
  VcpSpec spec;
  spec.matches = {{.manufacturerId = "ORV", .model = "KRE27FWM"}, {.manufacturerId = "ORV", .model = "KRE27JDM"}};
  spec.osdTabsEnabled = true;
  spec.entries = {
      // Gaming
      aimPoint(), sniperScope(), refreshRateNum(), freeSyncPremiumPro(), bfi(), antiFlickerLevels(), darkBoost(),
      dsc(), sizeSimulation(), aspectRatio(), lightingZones(), lightModeWithMeridianPulse(),
      lightColorWithMeridian(),
      // Picture
      brightness(), contrast(), sharpnessStep25(), peakBrightness(), hdr10(), colorSpace(),
      colorTemperatureCooler(), redGain(), greenGain(), blueGain(), hueRed(), hueGreen(), hueBlue(), hueCyan(),
      hueMagenta(), hueYellow(), saturationRed(), saturationGreen(), saturationBlue(), saturationCyan(),
      saturationMagenta(), saturationYellow(), gamma(), lowBlueLight100(), rgbRange(),
      // PIP/PBP
      pipPbp(), pipPbpSourceWithTypeC(), pipSizePosition(), displaySwitch(), pipPbpAudioWithTypeC(), kvm(),
      // OLED care
      protectNotice(), pixelRefresh(), pixelShiftSpeeds(), staticScreenDetection(), multiLogoDetectionLevels(),
      taskbarDetection(), boundaryDetection(), oledUsageInfo(),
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
  traits.lockTable = kreVxeLockRows({0x86, 0xDB});
  return spec;
}

}  // namespace

const VcpSpec& kre27fwmVcpSpec() {
  static const VcpSpec spec = buildKre27fwm();
  return spec;
}

}  // namespace dravolin
