#pragma once

#include <cstddef>

#include "platform/sim/simulated_fleet_config.h"

namespace dravolin::stress {

// Fleet members by role, in fleet order.
struct StressMembers {
  static constexpr std::size_t kPrimary = 0;    // KRE27FWM in HDR: bus latency, flaky reads
  static constexpr std::size_t kUltrawide = 1;  // VX34HNT: random read failures, unplugged now and then
  static constexpr std::size_t kCloneA = 2;     // VXE27HNB, physical index 0: null handles now and then
  static constexpr std::size_t kCloneB = 3;     // VX27HN in HDR, physical index 1 of the same display
  static constexpr std::size_t kHanging = 4;    // a Dell monitor whose calls hang
  static constexpr std::size_t kNoDdcCi = 5;    // a Samsung monitor with DDC/CI off
  static constexpr std::size_t kCount = 6;
};

// Small bus latencies where any: the run is about ordering, not speed. Faults are switched on
// by the run after enumeration. The hanging monitor is never unplugged and never hands out null
// handles, and the cloned pair is never unplugged: a call on those monitors always reaches the
// monitor's bus, which is what lets the driver know when a worker stuck behind a hang is stuck.
SimulatedFleetConfig stressFleetConfig();

}  // namespace dravolin::stress
