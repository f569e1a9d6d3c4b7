#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/simulated_fleet_config.h"
#include "platform/sim/simulated_monitor.h"
#include "platform/sim/simulated_time.h"

namespace dravolin {

// One monitor of a running fleet with what the operating system knows about it.
struct SimulatedFleetMember {
  std::size_t displayIndex = 0;    // into the config's displays
  std::size_t indexInDisplay = 0;
  std::string id;                  // device interface path, stable for the run
  std::string sourceName;          // the display source's device name (\\.\DISPLAY1 ...)
  std::vector<std::uint8_t> edid;  // empty for a monitor without EDID
  std::shared_ptr<SimulatedMonitor> monitor;
};

// The monitors of a fleet description, alive for the run. Members are in enumeration order:
// displays in order, each display's monitors in order.
class SimulatedFleet {
 public:
  // Throws std::invalid_argument with the validation message for an invalid description.
  explicit SimulatedFleet(SimulatedFleetConfig config, SimulatedTime time = SimulatedTime::real());

  [[nodiscard]] const SimulatedFleetConfig& config() const { return config_; }
  [[nodiscard]] const std::vector<SimulatedFleetMember>& members() const { return members_; }
  [[nodiscard]] SimulatedMonitor& monitor(std::size_t member) const { return *members_.at(member).monitor; }
  [[nodiscard]] const SimulatedDisplayConfig& displayOf(const SimulatedFleetMember& member) const {
    return config_.displays.at(member.displayIndex);
  }

 private:
  SimulatedFleetConfig config_;
  std::vector<SimulatedFleetMember> members_;
};

// The device interface path of fleet member `index`, shaped like the monitor paths Windows
// reports: "\\?\DISPLAY#ORV1A2B#5&1c4d2a7f&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}".
std::string simulatedMonitorId(const SimulatedMonitorConfig& monitor, std::size_t index);

}  // namespace dravolin
