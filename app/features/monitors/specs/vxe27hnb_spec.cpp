#include "features/monitors/specs/orravan_vcp_specs.h"
#include "features/monitors/specs/orravan_lock_rows.h"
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
  traits.lockTable = kreVxeLockRows({0x86});
  // DSC off locks anti-flicker.
  traits.lockTable.push_back({.code = 0xF8, .values = {}, .lockWhenMatched = false, .targets = {0xED}, .value = 1});
  return spec;
}

}  // namespace

const VcpSpec& vxe27hnbVcpSpec() {
  static const VcpSpec spec = buildVxe27hnb();
  return spec;
}

}  // namespace dravolin
