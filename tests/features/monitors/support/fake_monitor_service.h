#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/services/monitor_service.h"

namespace dravolin::fakes {

// Records every enumeration as a promise the test settles by hand.
class FakeMonitorService : public MonitorService {
 public:
  explicit FakeMonitorService(EventLoop& loop) : loop_(loop) {}

  Future<std::vector<Monitor>> enumerateMonitors() override {
    enumerations.emplace_back(loop_);
    return enumerations.back().future();
  }

  [[nodiscard]] std::size_t callCount() const { return enumerations.size(); }
  void succeed(std::size_t call, std::vector<Monitor> monitors) { enumerations.at(call).resolve(std::move(monitors)); }
  void fail(std::size_t call, const std::string& message) { enumerations.at(call).reject(Error::failure(message)); }

  std::vector<Promise<std::vector<Monitor>>> enumerations;

 private:
  EventLoop& loop_;
};

inline Monitor makeMonitor(std::string id, bool primary = false) {
  Monitor monitor;
  monitor.id = std::move(id);
  monitor.name = "Monitor " + monitor.id;
  monitor.isPrimary = primary;
  return monitor;
}

}  // namespace dravolin::fakes
