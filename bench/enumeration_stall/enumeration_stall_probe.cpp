// Enumerates this system's monitors through the Linux back-end, as the application does, while a
// 1 ms heartbeat timer runs on the same loop, and prints the longest gap between two heartbeats
// beyond their period: how long the loop (in the application, the interface thread) could not
// run anything. Meant for the fake machine with slow EDID reads (bench/enumeration_stall.sh).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/loop/blocking_event_loop.h"
#include "platform/linux/ddc/i2c_bus_locks.h"
#include "platform/linux/ddc/linux_i2c_device.h"
#include "platform/linux/display/linux_monitor_service.h"
#include "platform/linux/linux_vcp_transport.h"

int main() {
  using namespace dravolin;
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  constexpr auto kPeriod = std::chrono::milliseconds(1);

  BlockingEventLoop loop;
  const auto buses = std::make_shared<DdcBusTable>();
  const auto opener = std::make_shared<LinuxI2cBusOpener>();
  const auto locks = std::make_shared<I2cBusLocks>();
  LinuxMonitorService service(loop, DdcAccessPaths{}, opener, locks, buses,
                              std::make_shared<LinuxVcpTransport>(buses, opener, locks), {});

  Clock::duration longest{};
  auto last = Clock::now();
  Timer heartbeat;
  std::function<void()> beat = [&] {
    const auto now = Clock::now();
    longest = std::max(longest, now - last - kPeriod);
    last = now;
    heartbeat = loop.startTimer(kPeriod, beat);
  };
  heartbeat = loop.startTimer(kPeriod, beat);

  std::optional<Future<std::vector<Monitor>>> monitors;
  const auto started = Clock::now();
  // Started from the loop, as a display event starts it in the application.
  loop.post([&] { monitors = service.enumerateMonitors(); });
  loop.runUntil([&] { return monitors && monitors->isReady(); });
  const auto took = Clock::now() - started;
  heartbeat.cancel();
  if (!monitors->result()->ok()) {
    std::fprintf(stderr, "enumeration failed: %s\n", monitors->result()->error().message.c_str());
    return 1;
  }
  std::printf("longest_loop_stall_ms %.1f\n", Milliseconds(longest).count());
  std::printf("enumeration_ms %.1f\n", Milliseconds(took).count());
  std::printf("monitors %zu\n", monitors->result()->value().size());
  return 0;
}
