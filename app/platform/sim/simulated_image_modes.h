#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "features/monitors/specs/image_mode_delay.h"
#include "platform/sim/simulated_vcp_table.h"

// Image modes (0xDC) as a monitor keeps them: each mode is a stored preset of the picture
// values it owns. Switching mode stores the values of the old mode and brings back those of
// the new one; a reset brings back the presets.

namespace dravolin {


using SimulatedValues = std::map<std::uint8_t, std::uint32_t>;

// Brightness, contrast, sharpness, colour temperature, gamma, colour space, low blue light,
// dark boost and the six-axis hue and saturation: the candidates an image mode can own.
const std::set<std::uint8_t>& kImageModeOwnedCodes();

// The codes of `table` that image modes own. The HDR gate code is never owned: its value
// decides whether the HDR modes or the SDR modes are shown, so no preset may carry it.
std::set<std::uint8_t> imageModeOwnedCodes(const SimulatedVcpTable& table, std::optional<int> hdrGateCode);

// The preset of `mode` for `ownedCodes`: the factory values with the mode's own changes.
SimulatedValues imageModePreset(const SimulatedVcpTable& table, const std::set<std::uint8_t>& ownedCodes,
                                std::uint32_t mode);

// 33, 34 and 38: the modes offered while the monitor shows an HDR signal.
bool isHdrImageMode(std::uint32_t mode);

}  // namespace dravolin
