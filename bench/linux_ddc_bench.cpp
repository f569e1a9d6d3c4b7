// DDC/CI through the Linux back-end at real timing, over emulated monitors on in-memory I2C
// buses: the host waits 40 ms for each reply and the gate keeps 50 ms between operations, so
// reading N codes cannot take less than N x 40 ms + (N - 1) x 50 ms. The monitors themselves
// answer at once, the wait being the host's. Figures: wall time, the floor, and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/loop/blocking_event_loop.h"
#include "ddc_emulator/emulated_i2c_bus.h"
#include "fake_sysfs_tree.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/linux/display/i2c_adapters.h"
#include "platform/linux/display/linux_monitor_service.h"
#include "platform/linux/linux_vcp_transport.h"
#include "platform/sim/default_simulated_fleet.h"

namespace dravolin {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The built-in fleet's monitors that speak DDC/CI (the KRE27FWM first), answering without
// latency of their own.
std::shared_ptr<SimulatedFleet> ddcCiDesk() {
  auto config = defaultSimulatedFleetConfig();
  for (auto& display : config.displays) {
    std::erase_if(display.monitors, [](const SimulatedMonitorConfig& monitor) { return !monitor.ddcCi; });
    for (auto& monitor : display.monitors) monitor.latency = SimulatedLatency{milliseconds(0), milliseconds(0)};
  }
  std::erase_if(config.displays, [](const SimulatedDisplayConfig& display) { return display.monitors.empty(); });
  config.displays.resize(std::min<std::size_t>(config.displays.size(), 3));  // four monitors: one display is a clone pair
  return std::make_shared<SimulatedFleet>(std::move(config));
}

// The fake machine's sysfs for `fleet` in a temporary folder, its buses served in memory.
struct FakeDesk {
  explicit FakeDesk(const SimulatedFleet& fleet)
      : layout(fake_i2c::planFakeLayout(fleet)),
        root(std::filesystem::temp_directory_path() / ("dravolin-linux-bench-" + std::to_string(getpid()))) {
    fake_i2c::writeFakeTree(root, layout, fleet);
    for (const auto& bus : layout.buses) {
      opener->attach(bus.number,
                     bus.member ? std::make_shared<DdcCiDeviceEmulator>(fleet.members()[*bus.member]) : nullptr);
    }
  }
  ~FakeDesk() { std::filesystem::remove_all(root); }
  FakeDesk(const FakeDesk&) = delete;
  FakeDesk& operator=(const FakeDesk&) = delete;

  fake_i2c::FakeLayout layout;
  std::filesystem::path root;
  std::shared_ptr<EmulatedI2cBusOpener> opener = std::make_shared<EmulatedI2cBusOpener>();
};

void BM_LinuxPictureTabOfKre27fwm(benchmark::State& state) {
  const auto fleet = ddcCiDesk();
  const FakeDesk desk(*fleet);
  Monitor monitor;
  monitor.id = "card0-DP-1";  // where the layout puts the fleet's first monitor
  monitor.name = "KRE27FWM";
  monitor.manufacturerId = "ORV";
  const auto& connector = desk.layout.connectors.front();
  const auto adapter = readI2cAdapter(desk.root / "sys", connector.bus);
  if (connector.sysfsName != monitor.id || !adapter) {
    state.SkipWithError("the layout has moved the KRE27FWM");
    return;
  }
  const auto buses = std::make_shared<DdcBusTable>();
  buses->replace({{monitor.id, DdcBus{adapter->bus, adapter->name, adapter->device}}});
  BlockingEventLoop loop;
  const auto service = createVcpService(
      loop, std::make_shared<LinuxVcpTransport>(buses, desk.opener, std::make_shared<I2cBusLocks>(), desk.root / "sys"));

  std::vector<std::uint8_t> codes;
  for (const auto& entry : vcpEntriesForTab(resolveVcpSpec(monitor.name, monitor.manufacturerId), HomeTab::picture)) {
    const auto code = static_cast<std::uint8_t>(entry->code);
    if (!entry->writeOnly && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  const auto reads = static_cast<double>(codes.size());
  const double floorMs = reads * 40 + (reads - 1) * 50;
  double lastMs = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    std::vector<Future<VcpReadResult>> futures;
    for (const auto code : codes) futures.push_back(service->read(monitor, code, VcpPriority::normal, std::nullopt));
    loop.runUntil([&] { return std::all_of(futures.begin(), futures.end(), [](const auto& f) { return f.isReady(); }); });
    lastMs = duration<double, std::milli>(Clock::now() - started).count();
    state.SetIterationTime(lastMs / 1000);
    for (const auto& future : futures) {
      if (!future.result()->ok() || !future.result()->value().ok) state.SkipWithError("a read failed");
    }
    // The next round starts once the last read's spacing has passed, as a reopened tab would.
    loop.runUntil([&, until = Clock::now() + milliseconds(50)] { return Clock::now() >= until; });
  }
  state.counters["reads"] = reads;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio_to_floor"] = lastMs / floorMs;
}
BENCHMARK(BM_LinuxPictureTabOfKre27fwm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Start-up on a four-monitor desk: the connectors from sysfs, then one read of the MCCS version
// per monitor. The floor is 4 x 40 ms.
void BM_LinuxProbeOfFourMonitorDesk(benchmark::State& state) {
  const auto fleet = ddcCiDesk();
  const FakeDesk desk(*fleet);
  const auto buses = std::make_shared<DdcBusTable>();
  const auto locks = std::make_shared<I2cBusLocks>();
  BlockingEventLoop loop;
  LinuxMonitorService service(loop, DdcAccessPaths{desk.root / "sys", desk.root / "dev"}, desk.opener, locks, buses,
                              std::make_shared<LinuxVcpTransport>(buses, desk.opener, locks, desk.root / "sys"), {});
  const double floorMs = static_cast<double>(fleet->members().size()) * 40;
  double lastMs = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    const auto future = service.enumerateMonitors();
    loop.runUntil([&] { return future.isReady(); });
    lastMs = duration<double, std::milli>(Clock::now() - started).count();
    state.SetIterationTime(lastMs / 1000);
    const auto& monitors = future.result()->value();
    if (!std::all_of(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.ddcCiSupported; })) {
      state.SkipWithError("a monitor did not answer the probe");
    }
  }
  state.counters["monitors"] = static_cast<double>(fleet->members().size());
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio_to_floor"] = lastMs / floorMs;
}
BENCHMARK(BM_LinuxProbeOfFourMonitorDesk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dravolin
