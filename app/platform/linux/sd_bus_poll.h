#pragma once

#include <systemd/sd-bus.h>

#include <climits>
#include <cstdint>
#include <ctime>

namespace dravolin {

// How long poll may wait before sd-bus needs a call: it gives an absolute monotonic time in
// microseconds, or UINT64_MAX for never (-1 to poll).
inline int sdBusPollTimeoutMs(sd_bus* bus) {
  std::uint64_t until = 0;
  if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
  if (until <= nowUs) return 0;
  const auto waitMs = (until - nowUs + 999) / 1000;
  return waitMs > INT_MAX ? INT_MAX : static_cast<int>(waitMs);
}

}  // namespace dravolin
