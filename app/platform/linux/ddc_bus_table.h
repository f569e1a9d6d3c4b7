#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace dravolin {

// A monitor's DDC bus as the enumeration found it: its number and the adapter that had that
// number then. The kernel gives a freed number to the next adapter that registers, so a
// transport confirms the adapter before each exchange.
struct DdcBus {
  int number = 0;
  std::string adapterName;
  std::filesystem::path adapterDevice;  // its folder under /sys/devices, links resolved

  friend bool operator==(const DdcBus&, const DdcBus&) = default;
};

// Which I2C bus carries each monitor's DDC/CI, by monitor id, as the latest enumeration
// found it. The enumeration replaces the whole table; transports look monitors up from
// worker threads. Thread-safe.
class DdcBusTable {
 public:
  void replace(std::map<std::string, DdcBus> busOfMonitor) {
    const std::lock_guard lock(mutex_);
    busOfMonitor_ = std::move(busOfMonitor);
  }
  [[nodiscard]] std::optional<DdcBus> find(const std::string& monitorId) const {
    const std::lock_guard lock(mutex_);
    const auto found = busOfMonitor_.find(monitorId);
    if (found == busOfMonitor_.end()) return std::nullopt;
    return found->second;
  }
  [[nodiscard]] std::optional<int> busOf(const std::string& monitorId) const {
    const auto bus = find(monitorId);
    return bus ? std::optional(bus->number) : std::nullopt;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, DdcBus> busOfMonitor_;
};

}  // namespace dravolin
