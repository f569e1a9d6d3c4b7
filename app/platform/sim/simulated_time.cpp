#include "platform/sim/simulated_time.h"

#include <thread>

namespace dravolin {

SimulatedTime SimulatedTime::real() {
  return SimulatedTime{
      .now = [] { return std::chrono::steady_clock::now(); },
      .sleep = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); },
  };
}

}  // namespace dravolin
