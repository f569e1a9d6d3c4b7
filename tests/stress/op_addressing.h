#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "features/monitors/model/monitor.h"
#include "platform/windows/physical_monitor_transport.h"

namespace dravolin::stress {

// The transport cannot tell operations apart by their arguments, and every field of the record
// means something to the service (the id orders a monitor's calls, the name picks its model and
// so the spacing after a write). Each operation therefore addresses its monitor through its own
// point near the monitor's centre: the record handed to the service is moved by a small offset
// that encodes the operation's id. The point stays well inside the monitor's desktop rectangle,
// so the monitor configuration calls find the same display and the same physical monitor.
class OpAddressing {
 public:
  static constexpr std::uint64_t kCapacity = 1'000'000;

  struct Target {
    std::uint64_t op = 0;
    std::size_t monitor = 0;  // index into the records given at construction
  };

  // Every record's rectangle must reach at least 501 pixels from its centre in each direction,
  // and the centres of different rectangles must be more than 1000 pixels apart.
  explicit OpAddressing(std::vector<Monitor> monitors);

  // `monitors[monitor]` moved so that its centre encodes `op` (op < kCapacity).
  [[nodiscard]] Monitor monitorFor(std::size_t monitor, std::uint64_t op) const;
  [[nodiscard]] std::optional<Target> decode(const Monitor& record) const;

 private:
  static constexpr int kReach = 500;
  static constexpr int kSpan = 2 * kReach;

  std::vector<Monitor> monitors_;
  std::vector<MonitorCoord> centres_;
};

}  // namespace dravolin::stress
