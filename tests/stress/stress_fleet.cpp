#include "stress_fleet.h"

namespace dravolin::stress {
namespace {

using std::chrono::milliseconds;

SimulatedMonitorConfig monitor(std::string manufacturerId, std::string model, SimulatedLatency latency = {milliseconds(0),
                                                                                                          milliseconds(0)}) {
  SimulatedMonitorConfig config;
  config.manufacturerId = std::move(manufacturerId);
  config.model = std::move(model);
  config.latency = latency;
  return config;
}

}  // namespace

SimulatedFleetConfig stressFleetConfig() {
  auto primary = monitor("ORV", "KRE27FWM", {milliseconds(2), milliseconds(3)});
  primary.hdr = true;
  auto cloneA = monitor("ORV", "VXE27HNB", {milliseconds(1), milliseconds(1)});
  auto cloneB = monitor("ORV", "VX27HN", {milliseconds(1), milliseconds(1)});
  cloneB.hdr = true;
  auto noDdcCi = monitor("SAM", "C24F390");
  noDdcCi.ddcCi = false;

  SimulatedFleetConfig fleet;
  fleet.displays = {
      {.x = 0, .y = 0, .width = 2560, .height = 1440, .refreshRate = 240, .primary = true, .monitors = {primary}},
      {.x = 2560, .y = 0, .width = 3440, .height = 1440, .refreshRate = 165, .primary = false,
       .monitors = {monitor("ORV", "VX34HNT")}},
      {.x = 0, .y = 1440, .width = 2560, .height = 1440, .refreshRate = 144, .primary = false,
       .monitors = {cloneA, cloneB}},
      {.x = 6000, .y = 0, .width = 1920, .height = 1080, .refreshRate = 60, .primary = false,
       .monitors = {monitor("DEL", "DELL P2419H")}},
      {.x = -1920, .y = 360, .width = 1920, .height = 1080, .refreshRate = 60, .primary = false, .monitors = {noDdcCi}},
  };
  return fleet;
}

}  // namespace dravolin::stress
