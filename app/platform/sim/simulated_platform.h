#pragma once

#include <memory>

#include "core/providers/provider_container.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin {

// Points the application's monitor services at a simulated fleet: enumeration and DDC/CI
// both go to the fleet's monitors. Call before anything reads the monitor providers.
void useSimulatedFleet(ProviderContainer& container, std::shared_ptr<const SimulatedFleet> fleet);

}  // namespace dravolin
