#include "platform/sim/default_simulated_fleet.h"

namespace dravolin {
namespace {

SimulatedMonitorConfig monitor(std::string manufacturerId, std::string model) {
  SimulatedMonitorConfig config;
  config.manufacturerId = std::move(manufacturerId);
  config.model = std::move(model);
  return config;
}

}  // namespace

SimulatedFleetConfig defaultSimulatedFleetConfig() {
  // The primary runs SDR so its picture settings are all adjustable; HDR shows on the ultrawide.
  auto kre27fwm = monitor("ORV", "KRE27FWM");
  kre27fwm.oledUsageMinutes = 1234 * 60 + 5;

  auto vx34hnt = monitor("ORV", "VX34HNT");
  vx34hnt.hdr = true;

  auto vxe27hnb = monitor("ORV", "VXE27HNB");
  vxe27hnb.oledUsageMinutes = 312 * 60 + 40;

  auto noDdcCi = monitor("SAM", "C24F390");
  noDdcCi.ddcCi = false;

  SimulatedFleetConfig fleet;
  fleet.displays = {
      {.x = 0, .y = 0, .width = 2560, .height = 1440, .refreshRate = 240, .primary = true, .monitors = {kre27fwm}},
      {.x = 2560, .y = 0, .width = 3440, .height = 1440, .refreshRate = 165, .primary = false,
       .monitors = {vx34hnt}},
      {.x = 0, .y = 1440, .width = 2560, .height = 1440, .refreshRate = 144, .primary = false,
       .monitors = {vxe27hnb, monitor("ORV", "VX27HN")}},
      {.x = 6000, .y = 0, .width = 3840, .height = 2160, .refreshRate = 60, .primary = false,
       .monitors = {monitor("DEL", "DELL U2720Q")}},
      {.x = -1920, .y = 360, .width = 1920, .height = 1080, .refreshRate = 60, .primary = false,
       .monitors = {noDdcCi}},
  };
  return fleet;
}

}  // namespace dravolin
