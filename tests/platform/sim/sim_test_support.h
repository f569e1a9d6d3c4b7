#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "core/async/future.h"
#include "core/loop/manual_event_loop.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet_config.h"
#include "platform/sim/simulated_monitor.h"
#include "platform/sim/simulated_signal_timing.h"
#include "platform/sim/simulated_time.h"

namespace dravolin::testing_sim {

// Virtual time for simulated monitors: sleeping moves the clock on at once. Safe to share
// between threads.
class FakeSimTime {
 public:
  SimulatedTime time() {
    return SimulatedTime{.now = [this] { return now(); }, .sleep = [this](std::chrono::milliseconds d) { advance(d); }};
  }
  [[nodiscard]] std::chrono::steady_clock::time_point now() const {
    return origin_ + std::chrono::microseconds(offsetMicros_.load());
  }
  void advance(std::chrono::milliseconds delta) {
    offsetMicros_ += std::chrono::duration_cast<std::chrono::microseconds>(delta).count();
  }
  [[nodiscard]] std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(offsetMicros_.load()));
  }

 private:
  const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
  std::atomic<std::int64_t> offsetMicros_{0};
};

// A monitor without bus latency, so tests can time settle windows exactly.
inline SimulatedMonitorConfig modelConfig(std::string model, std::string manufacturerId = "ORV") {
  SimulatedMonitorConfig config;
  config.model = std::move(model);
  config.manufacturerId = std::move(manufacturerId);
  config.latency = SimulatedLatency{.read = std::chrono::milliseconds(0), .write = std::chrono::milliseconds(0)};
  return config;
}

// The default fleet without bus latency. Members: 0 KRE27FWM (primary, HDR), 1 VX34HNT,
// 2 VXE27HNB and 3 VX27HN (cloned), 4 Dell, 5 Samsung without DDC/CI.
inline SimulatedFleetConfig quietDefaultFleet() {
  auto config = defaultSimulatedFleetConfig();
  for (auto& display : config.displays) {
    for (auto& monitor : display.monitors) {
      monitor.latency = SimulatedLatency{.read = std::chrono::milliseconds(0), .write = std::chrono::milliseconds(0)};
    }
  }
  return config;
}

inline SimulatedSignalTiming signal1440p(std::uint32_t refreshRate = 144) {
  return simulatedSignalTiming(2560, 1440, refreshRate);
}

// Polls `condition` for up to two seconds of real time.
template <class Condition>
bool eventually(Condition condition) {
  for (int i = 0; i < 400; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// Drives the loop until `future` settles, waiting for worker posts in real time.
template <class T>
bool settle(ManualEventLoop& loop, const Future<T>& future) {
  for (int i = 0; i < 200 && !future.isReady(); ++i) {
    loop.runPending();
    if (!future.isReady()) loop.waitForPost(std::chrono::milliseconds(20));
  }
  loop.runPending();
  return future.isReady();
}

}  // namespace dravolin::testing_sim
