#pragma once

#include "platform/sim/simulated_fleet_config.h"

namespace dravolin {

// The fleet `--simulate` starts with when no fleet file is given, showing the range: a
// KRE27FWM primary at the origin with HDR on, a VX34HNT ultrawide beside it, a cloned
// VXE27HNB + VX27HN pair below, a Dell monitor (brightness and contrast only) and a Samsung
// monitor without DDC/CI. fleets/default.json describes the same fleet.
SimulatedFleetConfig defaultSimulatedFleetConfig();

}  // namespace dravolin
