#pragma once

#include <chrono>
#include <functional>

namespace dravolin {

// Where a simulated monitor gets its time from. The defaults are the real clock and a real
// sleep; tests pass a virtual clock whose sleep only moves time on, so settle times and
// latency cost nothing.
struct SimulatedTime {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  Clock now;
  Sleep sleep;

  static SimulatedTime real();
};

}  // namespace dravolin
