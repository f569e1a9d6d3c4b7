#include "platform/sim/simulated_image_modes.h"

#include <cmath>

namespace dravolin {
namespace {

// A preset value: ranges are given in per cent of the model's maximum (low blue light runs
// to 10 on some models and to 100 on others), lists by value.
struct PresetValue {
  std::uint32_t mode = 0;
  std::uint8_t code = 0;
  std::uint32_t value = 0;
};

// Modes not listed keep the factory values (Standard, User).
constexpr PresetValue kPresets[] = {
    // FPS Game: bright, dark boost, crisp.
    {1, 0x10, 80}, {1, 0x12, 55}, {1, 0xF5, 50}, {1, 0x87, 75},
    // RTS Game
    {4, 0x10, 75}, {4, 0xF5, 30}, {4, 0x87, 50},
    // MOBA Game: cooler colours.
    {5, 0x10, 75}, {5, 0x12, 55}, {5, 0x14, 8},
    // Movie: dimmer, more contrast, warm, gamma 2.4.
    {3, 0x10, 60}, {3, 0x12, 60}, {3, 0x14, 4}, {3, 0x72, 140},
    // Internet
    {14, 0x10, 65}, {14, 0x12, 45},
    // sRGB: the sRGB colour space, gamma 2.2, native white.
    {2, 0x10, 60}, {2, 0x2C, 2}, {2, 0x14, 5}, {2, 0x72, 120},
    // ECO: dim, low blue light.
    {8, 0x10, 30}, {8, 0x12, 45}, {8, 0x24, 40},
    // HDR modes: full brightness, gamma left to the HDR curve.
    {38, 0x10, 100}, {34, 0x10, 90}, {34, 0x12, 60}, {33, 0x10, 100}, {33, 0xF5, 30},
};

}  // namespace

const std::set<std::uint8_t>& kImageModeOwnedCodes() {
  static const std::set<std::uint8_t> codes{0x10, 0x12, 0x87, 0x14, 0x72, 0x2C, 0x24, 0xF5, 0x9B, 0x9D, 0x9F,
                                            0x9E, 0xA0, 0x9C, 0x59, 0x5B, 0x5D, 0x5C, 0x5E, 0x5A};
  return codes;
}

std::set<std::uint8_t> imageModeOwnedCodes(const SimulatedVcpTable& table, std::optional<int> hdrGateCode) {
  std::set<std::uint8_t> owned;
  if (!table.contains(kVcpImageModeCode)) return owned;
  for (const auto code : kImageModeOwnedCodes()) {
    const auto found = table.find(code);
    if (found == table.end() || found->second.access != SimulatedAccess::readWrite) continue;
    if (hdrGateCode && *hdrGateCode == code) continue;
    owned.insert(code);
  }
  return owned;
}

SimulatedValues imageModePreset(const SimulatedVcpTable& table, const std::set<std::uint8_t>& ownedCodes,
                                std::uint32_t mode) {
  SimulatedValues preset;
  for (const auto code : ownedCodes) preset[code] = table.at(code).defaultValue;
  for (const auto& change : kPresets) {
    if (change.mode != mode || !ownedCodes.contains(change.code)) continue;
    const auto& code = table.at(change.code);
    std::uint32_t value = change.value;
    if (code.kind == SimulatedValueKind::range) {
      value = static_cast<std::uint32_t>(std::lround(static_cast<double>(code.maximum) * change.value / 100.0));
    }
    // A model without the listed value keeps its factory value.
    if (const auto accepted = acceptedValue(code, value); accepted && *accepted == value) preset[change.code] = value;
  }
  return preset;
}

bool isHdrImageMode(std::uint32_t mode) { return mode == 33 || mode == 34 || mode == 38; }

}  // namespace dravolin
