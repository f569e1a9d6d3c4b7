#pragma once

#include <optional>
#include <string>

#include "platform/sim/simulated_fleet_config.h"

namespace dravolin {

// The first thing wrong with `config`, naming the display, the monitor and the field
// ("displays[1].monitors[0] (VX34HNT): manufacturerId must be three letters A-Z, got \"orv\""),
// or none. The rules: at least one display; positive sizes and refresh rates; no two
// displays overlapping unless they show exactly the same rectangle (a clone); at most one
// primary display; each display with at least one monitor; an EDID name of 1 to 13 printable
// ASCII characters and a PnP id of three letters A-Z; latency and hang times of at most a
// minute; a failure probability from 0 to 1.
std::optional<std::string> simulatedFleetError(const SimulatedFleetConfig& config);

}  // namespace dravolin
