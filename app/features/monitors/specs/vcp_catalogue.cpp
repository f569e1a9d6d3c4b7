#include "features/monitors/specs/vcp_catalogue.h"

#include <utility>
#include <vector>

#include "features/monitors/specs/vcp_readers.h"
#include "features/monitors/specs/vcp_spec_builders.h"

namespace dravolin::vcp_catalogue {

namespace {

std::vector<VcpOption> offOn() { return vcpOptions({{0, "Off"}, {1, "On"}}); }

}  // namespace

// ---- Gaming ---------------------------------------------------------------------------------

VcpEntryPtr aimPoint() {
  return optionsEntry(0xF0, {"Aim Point"},
                      vcpOptions({{0, "Off"}, {1, "Mode 1"}, {2, "Mode 2"}, {3, "Mode 3"}, {4, "Mode 4"},
                                  {5, "Mode 5"}}));
}

VcpEntryPtr sniperScope() {
  return optionsEntry(0xF1, {"Sniper Scope"},
                      vcpOptions({{0, "Off"}, {1, "1.5X Zoom"}, {2, "2X Zoom"}, {3, "4X Zoom"}}));
}

VcpEntryPtr refreshRateNum() {
  return optionsEntry(0xF3, {"Refresh Rate Num"},
                      vcpOptions({{0, "Off"}, {1, "Left Top"}, {2, "Right Top"}, {3, "Left Bottom"},
                                  {4, "Right Bottom"}}));
}

VcpEntryPtr freeSyncPremium() { return optionsEntry(0xF4, {"FreeSync Premium", "Adaptive-Sync"}, offOn()); }

VcpEntryPtr freeSyncPremiumPro() {
  return optionsEntry(0xF4, {"FreeSync Premium Pro", "Adaptive-Sync"}, offOn());
}

VcpEntryPtr mprt() { return optionsEntry(0xDB, {"MPRT"}, offOn()); }

VcpEntryPtr bfi() { return optionsEntry(0xDB, {"BFI"}, offOn()); }

VcpEntryPtr antiFlickerOnOff() { return optionsEntry(0xED, {"Anti-Flicker"}, offOn()); }

VcpEntryPtr antiFlickerLevels() {
  return optionsEntry(0xED, {"Anti-Flicker"}, vcpOptions({{0, "Off"}, {1, "Middle"}, {2, "High"}}));
}

VcpEntryPtr darkBoost() { return continuousEntry(0xF5, {"Dark Boost"}, 0, 10, 1); }

VcpEntryPtr dsc() { return optionsEntry(0xF8, {"DSC"}, offOn()); }

VcpEntryPtr sizeSimulation() {
  return optionsEntry(0x85, {"Size Simulation"}, vcpOptions({{0, "Full"}, {1, "24.5\""}}));
}

VcpEntryPtr sizeSimulationWith27() {
  return optionsEntry(0x85, {"Size Simulation"}, vcpOptions({{0, "Full"}, {1, "24.5\""}, {2, "27\""}}));
}

VcpEntryPtr aspectRatio() {
  return optionsEntry(0x86, {"Aspect Ratio"}, vcpOptions({{2, "4:3"}, {3, "5:4"}, {4, "16:9"}, {5, "16:10"}}));
}

VcpEntryPtr aspectRatioWith21By9() {
  return optionsEntry(0x86, {"Aspect Ratio"},
                      vcpOptions({{2, "4:3"}, {3, "5:4"}, {4, "16:9"}, {5, "16:10"}, {6, "21:9"}}));
}

VcpEntryPtr overdrive() {
  return optionsEntry(0xD9, {"OD"}, vcpOptions({{0, "Off"}, {1, "Normal"}, {2, "Extreme"}}));
}

VcpEntryPtr lightingOnOff() { return optionsEntry(0xF9, {"Lighting"}, offOn()); }

VcpEntryPtr lightingZones() {
  return optionsEntry(0xF9, {"Lighting"},
                      vcpOptions({{0, "All Light Off"}, {1, "All Light On"}, {6, "Logo Light Only"},
                                  {10, "Stripe Light Only"}}));
}

VcpEntryPtr lightMode() {
  return optionsEntry(0xFA, {"Light Mode"}, vcpOptions({{4, "Static"}, {2, "Scroll"}, {3, "Breathe"}}));
}

VcpEntryPtr lightModeWithMeridianPulse() {
  return optionsEntry(0xFA, {"Light Mode"},
                      vcpOptions({{1, "Meridian Pulse"}, {4, "Static"}, {2, "Scroll"}, {3, "Breathe"}}));
}

VcpEntryPtr lightColor() {
  return optionsEntry(0xFB, {"Light Color"}, vcpOptions({{2, "Mixed"}, {3, "Red"}, {4, "Green"}, {5, "Blue"}}));
}

VcpEntryPtr lightColorWithMeridian() {
  return optionsEntry(0xFB, {"Light Color"},
                      vcpOptions({{1, "Meridian"}, {2, "Mixed"}, {3, "Red"}, {4, "Green"}, {5, "Blue"}}));
}

// ---- Picture --------------------------------------------------------------------------------

VcpEntryPtr brightness() { return continuousEntry(0x10, {"Brightness"}, 0, 100, 1); }

VcpEntryPtr contrast() { return continuousEntry(0x12, {"Contrast"}, 0, 100, 1); }

VcpEntryPtr sharpnessStep25() { return continuousEntry(0x87, {"Sharpness"}, 0, 100, 25); }

VcpEntryPtr sharpnessStep5() { return continuousEntry(0x87, {"Sharpness"}, 0, 100, 5); }

VcpEntryPtr dcr() { return optionsEntry(0xD2, {"DCR"}, offOn()); }

VcpEntryPtr peakBrightness() { return optionsEntry(0xDE, {"Peak Brightness"}, vcpOptions({{0, "Low"}, {1, "High"}})); }

VcpEntryPtr hdr10() { return optionsEntry(0x2E, {"HDR10"}, vcpOptions({{0, "Auto"}, {1, "Off"}})); }

VcpEntryPtr hdr400() { return optionsEntry(0x2E, {"HDR400"}, vcpOptions({{0, "Auto"}, {1, "Off"}})); }

VcpEntryPtr colorSpace() {
  return optionsEntry(0x2C, {"Color Space"},
                      vcpOptions({{2, "sRGB"}, {3, "Adobe RGB"}, {4, "DCI-P3"}, {0, "Native"}}));
}

VcpEntryPtr colorSpaceWithBt2020() {
  return optionsEntry(0x2C, {"Color Space"},
                      vcpOptions({{2, "sRGB"}, {3, "Adobe RGB"}, {4, "DCI-P3"}, {5, "BT-2020"}, {0, "Native"}}));
}

VcpEntryPtr colorTemperatureCooler() {
  return optionsEntry(0x14, {"Color Temperature"},
                      vcpOptions({{8, "Cooler"}, {6, "Cool"}, {5, "Native"}, {4, "Warm"}, {11, "User Color"}}));
}

VcpEntryPtr colorTemperatureCold() {
  return optionsEntry(0x14, {"Color Temperature"},
                      vcpOptions({{8, "Cold"}, {6, "Cool"}, {5, "Native"}, {4, "Warm"}, {11, "User Color"}}));
}

// User colour gains
VcpEntryPtr redGain() { return continuousEntry(0x16, {"Red"}, 0, 100, 1); }
VcpEntryPtr greenGain() { return continuousEntry(0x18, {"Green"}, 0, 100, 1); }
VcpEntryPtr blueGain() { return continuousEntry(0x1A, {"Blue"}, 0, 100, 1); }

// Six-axis hue
VcpEntryPtr hueRed() { return continuousEntry(0x9B, {"Red"}, 0, 100, 1); }
VcpEntryPtr hueGreen() { return continuousEntry(0x9D, {"Green"}, 0, 100, 1); }
VcpEntryPtr hueBlue() { return continuousEntry(0x9F, {"Blue"}, 0, 100, 1); }
VcpEntryPtr hueCyan() { return continuousEntry(0x9E, {"Cyan"}, 0, 100, 1); }
VcpEntryPtr hueMagenta() { return continuousEntry(0xA0, {"Magenta"}, 0, 100, 1); }
VcpEntryPtr hueYellow() { return continuousEntry(0x9C, {"Yellow"}, 0, 100, 1); }

// Six-axis saturation
VcpEntryPtr saturationRed() { return continuousEntry(0x59, {"Red"}, 0, 100, 1); }
VcpEntryPtr saturationGreen() { return continuousEntry(0x5B, {"Green"}, 0, 100, 1); }
VcpEntryPtr saturationBlue() { return continuousEntry(0x5D, {"Blue"}, 0, 100, 1); }
VcpEntryPtr saturationCyan() { return continuousEntry(0x5C, {"Cyan"}, 0, 100, 1); }
VcpEntryPtr saturationMagenta() { return continuousEntry(0x5E, {"Magenta"}, 0, 100, 1); }
VcpEntryPtr saturationYellow() { return continuousEntry(0x5A, {"Yellow"}, 0, 100, 1); }

VcpEntryPtr gamma() {
  return optionsEntry(0x72, {"Gamma"},
                      vcpOptions({{80, "1.8"}, {100, "2.0"}, {120, "2.2"}, {140, "2.4"}, {160, "2.6"}}));
}

VcpEntryPtr lowBlueLight100() { return continuousEntry(0x24, {"Low Blue Light"}, 0, 100, 1); }

VcpEntryPtr lowBlueLight10() { return continuousEntry(0x24, {"Low Blue Light"}, 0, 10, 1); }

VcpEntryPtr rgbRange() {
  return optionsEntry(0x23, {"RGB Range"}, vcpOptions({{0, "Auto"}, {1, "Full"}, {2, "Limited"}}));
}

// ---- PIP/PBP --------------------------------------------------------------------------------

VcpEntryPtr pipPbp() {
  return optionsEntry(0xA5, {"PIP/PBP"}, vcpOptions({{0, "Off"}, {1, "PIP On"}, {2, "PBP On"}}));
}

VcpEntryPtr pipPbpSourceHdmiDp() {
  return optionsEntry(0xEA, {"PIP/PBP Source"}, vcpOptions({{17, "HDMI-1"}, {18, "HDMI-2"}, {15, "DisplayPort-1"}}));
}

VcpEntryPtr pipPbpSourceWithTypeC() {
  return optionsEntry(0xEA, {"PIP/PBP Source"},
                      vcpOptions({{17, "HDMI-1"}, {18, "HDMI-2"}, {15, "DisplayPort-1"}, {16, "DisplayPort-2"},
                                  {21, "Type-C"}}));
}

// Sub-field option values are the field's own values, already shifted down.
VcpEntryPtr pipSizePosition() {
  return compositeEntry(
      0xEC, {"PIP size & position & PBP size"},
      {
          optionsSubField(0xEC, 0, {"PIP Size"}, {{0, "Small"}, {1, "Medium"}, {2, "Large"}}, 0x0F, 0),
          optionsSubField(0xEC, 1, {"Location"},
                          {{0, "Left Top"}, {1, "Right Top"}, {2, "Left Bottom"}, {4, "Right Bottom"}}, 0xF0, 4),
          optionsSubField(0xEC, 2, {"PBP Size"}, {{0, "Full"}, {1, "Aspect"}}, 0xF00, 8),
      });
}

VcpEntryPtr displaySwitch() { return actionEntry(0xF6, {"Display Switch"}, vcpOptions({{0, "Swap"}})); }

VcpEntryPtr pipPbpAudioHdmiDp() {
  return optionsEntry(0xE0, {"PIP/PBP Audio Switch"},
                      vcpOptions({{1, "HDMI-1"}, {2, "HDMI-2"}, {3, "DisplayPort-1"}}));
}

VcpEntryPtr pipPbpAudioWithTypeC() {
  return optionsEntry(0xE0, {"PIP/PBP Audio Switch"},
                      vcpOptions({{1, "HDMI-1"}, {2, "HDMI-2"}, {3, "DisplayPort-1"}, {4, "DisplayPort-2"},
                                  {5, "Type-C"}}));
}

VcpEntryPtr kvm() {
  return optionsEntry(0x21, {"KVM"}, vcpOptions({{0, "Auto"}, {1, "KVM (USB-B)"}, {2, "KVM (USB-C)"}}));
}

// ---- OLED care ------------------------------------------------------------------------------

VcpEntryPtr protectNotice() {
  return optionsEntry(0x27, {"Protect Notice"},
                      vcpOptions({{0, "Off"}, {1, "4hrs Usage"}, {2, "8hrs Usage"}, {3, "16hrs Usage"}}));
}

// Standby is a value the monitor can hold but never a button to press; only Execute is offered.
VcpEntryPtr pixelRefresh() {
  return actionEntry(0xE1, {"Pixel Refresh"}, vcpOptions({{0, "Standby", true}, {1, "Execute"}}));
}

VcpEntryPtr pixelShiftSpeeds() {
  return optionsEntry(0xE2, {"Pixel Shift"}, vcpOptions({{1, "Slow"}, {2, "Normal"}, {3, "Fast"}}));
}

VcpEntryPtr pixelShiftTypes() {
  return optionsEntry(0xE2, {"Pixel Shift"}, vcpOptions({{1, "Type1"}, {2, "Type2"}}));
}

VcpEntryPtr staticScreenDetection() {
  return compositeEntry(
      0xE3, {"Static Screen Detection"},
      {
          optionsSubField(0xE3, 0, {"Static Screen Detection"}, {{0, "Off"}, {1, "On"}}, 0x01, 0),
          optionsSubField(0xE3, 1, {"Starting in"}, {{0, "50 sec"}, {1, "100 sec"}}, 0x02, 1),
          optionsSubField(0xE3, 2, {"Time Required"}, {{0, "120 sec"}, {1, "240 sec"}}, 0x10, 4),
          continuousSubField(0xE3, 3, {"Reducing Level"}, 0x700, 8, 1, 7, 1),
      });
}

VcpEntryPtr multiLogoDetectionLevels() { return continuousEntry(0xE4, {"Multi Logo Detection"}, 0, 4, 1); }

VcpEntryPtr multiLogoDetectionOnOff() { return optionsEntry(0xE4, {"Multi Logo Detection"}, offOn()); }

VcpEntryPtr taskbarDetection() { return continuousEntry(0xE5, {"Taskbar Detection"}, 0, 4, 1); }

VcpEntryPtr boundaryDetection() { return continuousEntry(0xE7, {"Boundary Detection"}, 0, 4, 1); }

VcpEntryPtr oledUsageInfo() {
  return procedureEntry("vcp_oled_usage_info", 0x33, {"OLED Usage Info"}, {0x34}, readOledUsageInfo,
                        /*refreshOnOpen=*/true);
}

// ---- System ---------------------------------------------------------------------------------

VcpEntryPtr languageWithoutUkrainian() {
  return optionsEntry(0xCC, {"Language"},
                      vcpOptions({{2, "English"},
                                  {9, "Русский"},
                                  {4, "Deutsch"},
                                  {3, "Français"},
                                  {10, "Español"},
                                  {5, "Italiano"},
                                  {20, "Nederlands"},
                                  {22, "Suomi"},
                                  {8, "Português"},
                                  {14, "Brazil"},
                                  {30, "Polski"},
                                  {18, "Čeština"},
                                  {26, "Magyar"},
                                  {15, "Български"},
                                  {16, "Română"},
                                  {17, "Hrvatski"},
                                  {19, "ไทย"},
                                  {21, "Bahasa Indonesia"},
                                  {6, "日本語"},
                                  {1, "繁體中文"}}));
}

VcpEntryPtr languageWithBrazilianPortuguese() {
  return optionsEntry(0xCC, {"Language"},
                      vcpOptions({{2, "English"},
                                  {9, "Русский"},
                                  {4, "Deutsch"},
                                  {3, "Français"},
                                  {10, "Español"},
                                  {5, "Italiano"},
                                  {20, "Nederlands"},
                                  {22, "Suomi"},
                                  {8, "Português"},
                                  {14, "Português (Brazil)"},
                                  {30, "Polski"},
                                  {18, "Čeština"},
                                  {26, "Magyar"},
                                  {15, "Български"},
                                  {16, "Română"},
                                  {17, "Hrvatski"},
                                  {19, "ไทย"},
                                  {21, "Bahasa Indonesia"},
                                  {6, "日本語"},
                                  {1, "繁體中文"},
                                  {36, "Українська"}}));
}

VcpEntryPtr volume() { return continuousEntry(0x62, {"Volume"}, 0, 100, 1); }

// This model family encodes mute off as 2, not 0.
VcpEntryPtr mute() { return optionsEntry(0x8D, {"Mute"}, vcpOptions({{2, "Off"}, {1, "On"}})); }

VcpEntryPtr osdTimeout() {
  return optionsEntry(0x1D, {"OSD Timeout"}, vcpOptions({{1, "5"}, {2, "15"}, {3, "30"}, {4, "60"}}));
}

VcpEntryPtr osdTransparency() { return optionsEntry(0x2D, {"OSD Transparency"}, offOn()); }

VcpEntryPtr powerIndicator() { return optionsEntry(0xF2, {"Power Indicator"}, offOn()); }

VcpEntryPtr shutdownTimerFiveSteps() {
  return optionsEntry(0x2B, {"Shutdown Timer"},
                      vcpOptions({{0, "Off"}, {1, "30 Minutes"}, {2, "45 Minutes"}, {3, "60 Minutes"},
                                  {4, "120 Minutes"}}));
}

VcpEntryPtr shutdownTimerFourSteps() {
  return optionsEntry(0x2B, {"Shutdown Timer"},
                      vcpOptions({{0, "Off"}, {1, "30 Minutes"}, {2, "60 Minutes"}, {4, "120 Minutes"}}));
}

VcpEntryPtr dfrMode() { return optionsEntry(0xF7, {"DFR Mode"}, offOn()); }

VcpEntryPtr displayPort12() { return optionsEntry(0x2F, {"DisplayPort 1.2"}, offOn()); }

VcpEntryPtr displayPortVersion() {
  return optionsEntry(0x2F, {"DisplayPort"}, vcpOptions({{0, "1.4"}, {1, "1.2"}}));
}

VcpEntryPtr typeCBandwidth() {
  return optionsEntry(0x31, {"Type-C Bandwidth"}, vcpOptions({{0, "USB 3.2"}, {1, "USB 2.0"}}));
}

VcpEntryPtr hFrequency() {
  return procedureEntry(vcpEntryId(0xAC), 0xAC, {"H.Frequency"}, {}, readHFrequency, /*refreshOnOpen=*/false);
}

VcpEntryPtr vFrequency() {
  return procedureEntry(vcpEntryId(0xAE), 0xAE, {"V.Frequency"}, {}, readVFrequency, /*refreshOnOpen=*/false);
}

VcpEntryPtr pixelClock() {
  return procedureEntry(vcpEntryId(0xAD), 0xAD, {"Pixel Clock"}, {}, readPixelClock, /*refreshOnOpen=*/false);
}

VcpEntryPtr factoryReset() { return actionEntry(0x04, {"Factory Reset"}, vcpOptions({{1, "Reset"}})); }

// Power off is 5 on these models.
VcpEntryPtr powerMode() { return optionsEntry(0xD6, {"Power mode"}, vcpOptions({{5, "Off"}, {1, "On"}})); }

// ---- In no tab ------------------------------------------------------------------------------

VcpEntryPtr categoryReset(CategoryResets resets) {
  std::vector<VcpOption> options{vcpOptionWithId("opt_0", 1, "Picture")};
  if (resets.pipPbp) options.push_back(vcpOptionWithId("opt_1", 2, "PIP/PBP"));
  if (resets.oledCare) options.push_back(vcpOptionWithId("opt_2", 3, "OLED Care"));
  options.push_back(vcpOptionWithId("opt_3", 5, "Gaming"));
  return actionEntry(0x42, {"Reset"}, std::move(options));
}

VcpEntryPtr imageMode(HdrImageModes hdrModes) {
  std::vector<VcpOption> options =
      vcpOptions({{0, "Standard"}, {1, "FPS Game"}, {4, "RTS Game"}, {5, "MOBA Game"}, {3, "Movie"},
                  {14, "Internet"}, {2, "sRGB"}, {8, "ECO"}, {16, "User"}});
  if (hdrModes.mode38 != nullptr) options.push_back(vcpOptionWithId("opt_9", 38, hdrModes.mode38));
  if (hdrModes.mode34 != nullptr) options.push_back(vcpOptionWithId("opt_10", 34, hdrModes.mode34));
  if (hdrModes.mode33 != nullptr) options.push_back(vcpOptionWithId("opt_11", 33, hdrModes.mode33));
  return optionsEntry(0xDC, {"Image Mode"}, std::move(options));
}

VcpEntryPtr inputSelectHdmiDp() {
  return optionsEntry(0x60, {"Input Select"}, vcpOptions({{17, "HDMI-1"}, {18, "HDMI-2"}, {15, "DisplayPort-1"}}));
}

VcpEntryPtr inputSelectTwoDp() {
  return optionsEntry(0x60, {"Input Select"},
                      vcpOptions({{17, "HDMI-1"}, {18, "HDMI-2"}, {15, "DisplayPort-1"}, {16, "DisplayPort-2"}}));
}

VcpEntryPtr inputSelectWithTypeC() {
  return optionsEntry(0x60, {"Input Select"},
                      vcpOptions({{17, "HDMI-1"}, {18, "HDMI-2"}, {15, "DisplayPort-1"}, {16, "DisplayPort-2"},
                                  {21, "Type-C"}}));
}

}  // namespace dravolin::vcp_catalogue
