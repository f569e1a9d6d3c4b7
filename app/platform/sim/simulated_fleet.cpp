#include "platform/sim/simulated_fleet.h"

#include <cstdio>
#include <stdexcept>

#include "platform/sim/simulated_edid.h"
#include "platform/sim/simulated_fleet_validation.h"
#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

// GUID_DEVINTERFACE_MONITOR, the interface class of every monitor device path.
constexpr const char* kMonitorInterfaceClass = "{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
constexpr std::uint32_t kFirstUid = 4352;

std::uint32_t unsignedOf(std::int32_t value) { return value < 0 ? 0 : static_cast<std::uint32_t>(value); }

std::string hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::string simulatedMonitorId(const SimulatedMonitorConfig& monitor, std::size_t index) {
  // Without an EDID Windows files the monitor under its default hardware id.
  const std::string hardwareId =
      monitor.edid ? monitor.manufacturerId + hex4(simulatedProductCode(monitor.model)) : "Default_Monitor";
  return "\\\\?\\DISPLAY#" + hardwareId + "#5&1c4d2a7f&0&UID" + std::to_string(kFirstUid + index) + "#" +
         kMonitorInterfaceClass;
}

SimulatedFleet::SimulatedFleet(SimulatedFleetConfig config, SimulatedTime time) : config_(std::move(config)) {
  if (auto error = simulatedFleetError(config_)) throw std::invalid_argument("invalid fleet: " + *error);
  for (std::size_t d = 0; d < config_.displays.size(); ++d) {
    const auto& display = config_.displays[d];
    const auto width = unsignedOf(display.width);
    const auto height = unsignedOf(display.height);
    const auto signal = simulatedSignalTiming(width, height, display.refreshRate);
    for (std::size_t m = 0; m < display.monitors.size(); ++m) {
      const auto& monitor = display.monitors[m];
      SimulatedFleetMember member;
      member.displayIndex = d;
      member.indexInDisplay = m;
      member.id = simulatedMonitorId(monitor, members_.size());
      member.sourceName = "\\\\.\\DISPLAY" + std::to_string(d + 1);
      if (monitor.edid) {
        const auto block = buildSimulatedEdid({.manufacturerId = monitor.manufacturerId,
                                               .displayName = monitor.model,
                                               .productCode = simulatedProductCode(monitor.model),
                                               .serialNumber = static_cast<std::uint32_t>(10001 + members_.size()),
                                               .width = width,
                                               .height = height,
                                               .maxRefreshRate = display.refreshRate});
        member.edid.assign(block.begin(), block.end());
      }
      member.monitor = std::make_shared<SimulatedMonitor>(monitor, signal, time);
      members_.push_back(std::move(member));
    }
  }
}

}  // namespace dravolin
