#pragma once

#include "features/monitors/specs/vcp_spec.h"

// Every setting definition of the Orravan models, one function per definition. A code whose
// definition differs between models has one function per variant, named after what differs.
// The model tables compose these in display order.

namespace dravolin::vcp_catalogue {

// Gaming
VcpEntryPtr aimPoint();                    // 0xF0
VcpEntryPtr sniperScope();                 // 0xF1
VcpEntryPtr refreshRateNum();              // 0xF3
VcpEntryPtr freeSyncPremium();             // 0xF4
VcpEntryPtr freeSyncPremiumPro();          // 0xF4
VcpEntryPtr mprt();                        // 0xDB
VcpEntryPtr bfi();                         // 0xDB
VcpEntryPtr antiFlickerOnOff();            // 0xED
VcpEntryPtr antiFlickerLevels();           // 0xED
VcpEntryPtr darkBoost();                   // 0xF5
VcpEntryPtr dsc();                         // 0xF8
VcpEntryPtr sizeSimulation();              // 0x85
VcpEntryPtr sizeSimulationWith27();        // 0x85
VcpEntryPtr aspectRatio();                 // 0x86
VcpEntryPtr aspectRatioWith21By9();        // 0x86
VcpEntryPtr overdrive();                   // 0xD9
VcpEntryPtr lightingOnOff();               // 0xF9
VcpEntryPtr lightingZones();               // 0xF9
VcpEntryPtr lightMode();                   // 0xFA
VcpEntryPtr lightModeWithMeridianPulse();  // 0xFA
VcpEntryPtr lightColor();                  // 0xFB
VcpEntryPtr lightColorWithMeridian();      // 0xFB

// Picture
VcpEntryPtr brightness();                  // 0x10
VcpEntryPtr contrast();                    // 0x12
VcpEntryPtr sharpnessStep25();             // 0x87
VcpEntryPtr sharpnessStep5();              // 0x87
VcpEntryPtr dcr();                         // 0xD2
VcpEntryPtr peakBrightness();              // 0xDE
VcpEntryPtr hdr10();                       // 0x2E
VcpEntryPtr hdr400();                      // 0x2E
VcpEntryPtr colorSpace();                  // 0x2C
VcpEntryPtr colorSpaceWithBt2020();        // 0x2C
VcpEntryPtr colorTemperatureCooler();      // 0x14
VcpEntryPtr colorTemperatureCold();        // 0x14
VcpEntryPtr redGain();                     // 0x16
VcpEntryPtr greenGain();                   // 0x18
VcpEntryPtr blueGain();                    // 0x1A
VcpEntryPtr hueRed();                      // 0x9B
VcpEntryPtr hueGreen();                    // 0x9D
VcpEntryPtr hueBlue();                     // 0x9F
VcpEntryPtr hueCyan();                     // 0x9E
VcpEntryPtr hueMagenta();                  // 0xA0
VcpEntryPtr hueYellow();                   // 0x9C
VcpEntryPtr saturationRed();               // 0x59
VcpEntryPtr saturationGreen();             // 0x5B
VcpEntryPtr saturationBlue();              // 0x5D
VcpEntryPtr saturationCyan();              // 0x5C
VcpEntryPtr saturationMagenta();           // 0x5E
VcpEntryPtr saturationYellow();            // 0x5A
VcpEntryPtr gamma();                       // 0x72
VcpEntryPtr lowBlueLight100();             // 0x24
VcpEntryPtr lowBlueLight10();              // 0x24
VcpEntryPtr rgbRange();                    // 0x23

// PIP/PBP
VcpEntryPtr pipPbp();                      // 0xA5
VcpEntryPtr pipPbpSourceHdmiDp();          // 0xEA
VcpEntryPtr pipPbpSourceWithTypeC();       // 0xEA
VcpEntryPtr pipSizePosition();             // 0xEC
VcpEntryPtr displaySwitch();               // 0xF6
VcpEntryPtr pipPbpAudioHdmiDp();           // 0xE0
VcpEntryPtr pipPbpAudioWithTypeC();        // 0xE0
VcpEntryPtr kvm();                         // 0x21

// OLED care
VcpEntryPtr protectNotice();               // 0x27
VcpEntryPtr pixelRefresh();                // 0xE1
VcpEntryPtr pixelShiftSpeeds();            // 0xE2
VcpEntryPtr pixelShiftTypes();             // 0xE2
VcpEntryPtr staticScreenDetection();       // 0xE3
VcpEntryPtr multiLogoDetectionLevels();    // 0xE4
VcpEntryPtr multiLogoDetectionOnOff();     // 0xE4
VcpEntryPtr taskbarDetection();            // 0xE5
VcpEntryPtr boundaryDetection();           // 0xE7
VcpEntryPtr oledUsageInfo();               // 0x33 (+0x34)

// System
VcpEntryPtr languageWithoutUkrainian();    // 0xCC
VcpEntryPtr languageWithBrazilianPortuguese();  // 0xCC
VcpEntryPtr volume();                      // 0x62
VcpEntryPtr mute();                        // 0x8D
VcpEntryPtr osdTimeout();                  // 0x1D
VcpEntryPtr osdTransparency();             // 0x2D
VcpEntryPtr powerIndicator();              // 0xF2
VcpEntryPtr shutdownTimerFiveSteps();      // 0x2B
VcpEntryPtr shutdownTimerFourSteps();      // 0x2B
VcpEntryPtr dfrMode();                     // 0xF7
VcpEntryPtr displayPort12();               // 0x2F
VcpEntryPtr displayPortVersion();          // 0x2F
VcpEntryPtr typeCBandwidth();              // 0x31
VcpEntryPtr hFrequency();                  // 0xAC
VcpEntryPtr vFrequency();                  // 0xAE
VcpEntryPtr pixelClock();                  // 0xAD
VcpEntryPtr factoryReset();                // 0x04
VcpEntryPtr powerMode();                   // 0xD6

// In no tab. The category resets of 0x42 take their option ids from the full list
// (Picture, PIP/PBP, OLED Care, Gaming), so a model's subset may skip ids.
struct CategoryResets {
  bool pipPbp = false;
  bool oledCare = false;
};
VcpEntryPtr categoryReset(CategoryResets resets);  // 0x42: Picture and Gaming always

// 0xDC: the nine common modes, then the model's HDR modes. Each HDR value has a fixed id
// (38 opt_9, 34 opt_10, 33 opt_11); a null label leaves the mode out.
struct HdrImageModes {
  const char* mode38 = nullptr;
  const char* mode34 = nullptr;
  const char* mode33 = nullptr;
};
VcpEntryPtr imageMode(HdrImageModes hdrModes);

VcpEntryPtr inputSelectHdmiDp();           // 0x60: HDMI-1, HDMI-2, DisplayPort-1
VcpEntryPtr inputSelectTwoDp();            // 0x60: ... and DisplayPort-2
VcpEntryPtr inputSelectWithTypeC();        // 0x60: ... DisplayPort-2 and Type-C

}  // namespace dravolin::vcp_catalogue
