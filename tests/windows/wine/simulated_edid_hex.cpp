// Prints, as hex, the EDID that a monitor of the built-in simulated fleet reports, so
// run-wine-tests can give wine's monitor that EDID with `wine reg add`.

#include <cstdio>
#include <string_view>

#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: simulated_edid_hex MODEL\n");
    return 1;
  }
  const dravolin::SimulatedFleet fleet(dravolin::defaultSimulatedFleetConfig());
  for (const auto& member : fleet.members()) {
    if (member.monitor->config().model != std::string_view(argv[1]) || member.edid.empty()) continue;
    for (const auto byte : member.edid) std::printf("%02x", byte);
    std::printf("\n");
    return 0;
  }
  std::fprintf(stderr, "simulated_edid_hex: no monitor %s with an EDID in the built-in fleet\n", argv[1]);
  return 1;
}
