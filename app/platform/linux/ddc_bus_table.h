#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace dravolin {

// Which I2C bus carries each monitor's DDC/CI, by monitor id, as the latest enumeration
// found it. The enumeration replaces the whole table; transports look monitors up from
// worker threads. Thread-safe.
class DdcBusTable {
 public:
  void replace(std::map<std::string, int> busOfMonitor) {
    const std::lock_guard lock(mutex_);
    busOfMonitor_ = std::move(busOfMonitor);
  }
  [[nodiscard]] std::optional<int> busOf(const std::string& monitorId) const {
    const std::lock_guard lock(mutex_);
    const auto found = busOfMonitor_.find(monitorId);
    if (found == busOfMonitor_.end()) return std::nullopt;
    return found->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int> busOfMonitor_;
};

}  // namespace dravolin
