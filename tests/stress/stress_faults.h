#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "core/loop/event_loop.h"
#include "platform/sim/simulated_fleet.h"

namespace dravolin::stress {

// The misbehaviour a run gives the stress fleet while traffic flows: flaky and failing reads,
// an unplugged monitor, null physical-monitor handles, and hangs of the Dell monitor (timed,
// shorter or longer than the worker limit, or until released) that end at a later moment.
class StressFaults {
 public:
  // `stall` is told when a released hang does not end.
  StressFaults(SimulatedFleet& fleet, std::function<void(const std::string&)> stall);

  // The faults present from the start: the ultrawide's random read failures.
  void begin(std::uint32_t seed);
  // One random change at `now`. True when it hung the Dell monitor.
  bool inject(std::mt19937& random, TimePoint now);
  // Ends the hangs due by `now`. True when there were any.
  bool runDue(TimePoint now);
  [[nodiscard]] std::optional<TimePoint> nextEvent() const;
  // Every fault off and every hang released.
  void clear();

 private:
  void update(std::size_t member, const std::function<void(SimulatedFaults&)>& change);
  void releaseHang();

  SimulatedFleet& fleet_;
  std::function<void(const std::string&)> stall_;
  std::multimap<TimePoint, std::function<void()>> events_;
  bool hangActive_ = false;
};

}  // namespace dravolin::stress
