#pragma once

// The VCP codes the application itself acts on (beyond showing them as rows), one name each.

namespace dravolin {

inline constexpr int kFactoryResetCode = 0x04;
inline constexpr int kBrightnessCode = 0x10;
inline constexpr int kContrastCode = 0x12;
inline constexpr int kColorTemperatureCode = 0x14;
inline constexpr int kKvmCode = 0x21;
inline constexpr int kColorSpaceCode = 0x2C;
inline constexpr int kVcpResetCode = 0x42;
inline constexpr int kInputSelectCode = 0x60;
inline constexpr int kAspectRatioCode = 0x86;
inline constexpr int kPipPbpModeCode = 0xA5;
inline constexpr int kOsdLanguageCode = 0xCC;
inline constexpr int kDcrCode = 0xD2;
inline constexpr int kMprtCode = 0xDB;
inline constexpr int kVcpImageModeCode = 0xDC;  // the monitor's picture presets
inline constexpr int kPipPbpAudioCode = 0xE0;  // which input plays the sound
inline constexpr int kPixelRefreshCode = 0xE1;
inline constexpr int kStaticScreenDetectionCode = 0xE3;
inline constexpr int kPipPbpSourceCode = 0xEA;  // the second picture's input
inline constexpr int kPipPbpLayoutCode = 0xEC;  // PIP size and location, PBP size
inline constexpr int kAimPointCode = 0xF0;
inline constexpr int kRefreshRateNumCode = 0xF3;  // where the refresh-rate counter sits
inline constexpr int kDarkBoostCode = 0xF5;
inline constexpr int kDisplaySwitchCode = 0xF6;

// PIP/PBP mode values that show a second picture.
inline constexpr int kPipPbpModePip = 1;
inline constexpr int kPipPbpModePbp = 2;

// Colour temperature's "User Color" value, which opens the red, green and blue gains.
inline constexpr int kUserColorTemperature = 11;

}  // namespace dravolin
