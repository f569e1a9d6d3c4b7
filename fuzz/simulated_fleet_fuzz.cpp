// libFuzzer target: whatever a fleet file holds, reading it must not crash or throw, and a
// fleet it accepts must be one the simulator can build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_fleet_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto fleet = dravolin::parseSimulatedFleet(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fleet.ok()) return 0;
  try {
    const dravolin::SimulatedFleet built(fleet.value());
    static_cast<void>(built);
  } catch (const std::invalid_argument&) {
    std::abort();
  }
  return 0;
}
