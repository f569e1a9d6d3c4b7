#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "features/monitors/vcp/after_delay_for_write.h"
#include "features/monitors/vcp/vcp_service.h"
#include "platform/sim/simulated_monitor.h"
#include "sim_test_support.h"

namespace dravolin::testing_profiles {

// Simulated monitors answering at once on the loop thread, on virtual time: after every
// operation the clock moves on by the spacing the gate would keep (the model's settle time
// after a write), so the monitors' busy windows pass as they would between real operations.
// Records every operation, in order.
class DirectSimulatedVcpService final : public VcpService {
 public:
  struct Operation {
    bool write = false;
    int code = 0;
    std::uint32_t value = 0;
    VcpPriority priority = VcpPriority::normal;
  };

  DirectSimulatedVcpService(EventLoop& loop, testing_sim::FakeSimTime& time) : loop_(loop), time_(time) {}

  void add(const Monitor& monitor, SimulatedMonitor& simulated) { monitors_[monitor.id] = &simulated; }

  Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                             std::optional<std::string>) override {
    operations.push_back({false, code, 0, priority});
    std::uint32_t value = 0;
    std::uint32_t maximum = 0;
    const bool ok = monitors_.at(monitor.id)->getVcp(code, value, maximum);
    time_.advance(std::chrono::milliseconds(50));
    if (!ok) return Future<VcpReadResult>::ready(loop_, {0, 0, false, "no DDC/CI reply"});
    return Future<VcpReadResult>::ready(loop_, {value, maximum, true, std::nullopt});
  }
  Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value, VcpPriority priority) override {
    operations.push_back({true, code, value, priority});
    const bool ok = monitors_.at(monitor.id)->setVcp(code, value);
    time_.advance(std::chrono::duration_cast<std::chrono::milliseconds>(afterDelayForWrite(code, value, monitor)));
    return Future<VcpWriteResult>::ready(loop_, {ok, ok ? std::nullopt : std::optional<std::string>("no DDC/CI reply")});
  }
  std::size_t cancelByTag(const std::string&) override { return 0; }

  std::vector<Operation> operations;

 private:
  EventLoop& loop_;
  testing_sim::FakeSimTime& time_;
  std::map<std::string, SimulatedMonitor*> monitors_;
};

}  // namespace dravolin::testing_profiles
