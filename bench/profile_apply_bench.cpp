// Applying a full KRE27FWM profile to the built-in fleet's KRE27FWM in its factory state, at
// real DDC/CI timing (40 ms per read and 50 ms per write on the bus, the gate's spacing after
// each operation: 50 ms, or the model's settle time after an image-mode change). Every setting
// is read fresh, the differing ones are written and read back. Figures: wall time; the floor
// of the writes and read-backs of the values that differ (each write's bus time and the
// spacing it asks for, each read-back's bus time and 50 ms); the floor of all the traffic the
// apply sends (the fresh reads of every setting included); and the wall time's ratio to each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/loop/blocking_event_loop.h"
#include "core/loop/event_loop_provider.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/vcp/after_delay_for_write.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "features/profiles/profile_apply.h"
#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_platform.h"
#include "platform/sim/simulated_signal_timing.h"

namespace dravolin {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr double kReadBusMs = 40;
constexpr double kWriteBusMs = 50;
constexpr double kReadSpacingMs = 50;

// The real service, noting every operation that passes through it.
class CountingVcpService final : public VcpService {
 public:
  struct Operation {
    bool write = false;
    std::uint8_t code = 0;
    std::uint32_t value = 0;
  };
  explicit CountingVcpService(std::shared_ptr<VcpService> inner) : inner_(std::move(inner)) {}
  Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                             std::optional<std::string> tag) override {
    operations.push_back({false, code, 0});
    return inner_->read(monitor, code, priority, std::move(tag));
  }
  Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                               VcpPriority priority) override {
    operations.push_back({true, code, value});
    return inner_->write(monitor, code, value, priority);
  }
  std::size_t cancelByTag(const std::string& tag) override { return inner_->cancelByTag(tag); }

  std::vector<Operation> operations;

 private:
  std::shared_ptr<VcpService> inner_;
};

// A full profile: every setting of the KRE27FWM that is read and written back, as a monitor
// set up for games holds them (another preset, the user colour with its gains, an aim point,
// the six-axis colours, system settings), reached on a monitor that refuses locked writes.
MonitorProfile gamesProfile() {
  auto config = defaultSimulatedFleetConfig().displays.front().monitors.front();
  config.latency = SimulatedLatency{milliseconds(0), milliseconds(0)};
  config.refusesLockedWrites = true;
  auto clock = std::make_shared<Clock::time_point>(Clock::now());
  SimulatedMonitor monitor(config, simulatedSignalTiming(2560, 1440, 240),
                           SimulatedTime{[clock] { return *clock; }, [clock](milliseconds d) { *clock += d; }});
  const std::pair<std::uint8_t, std::uint32_t> changes[] = {
      {0xDC, 1},  {0x10, 35}, {0x12, 60}, {0x87, 75},  {0x14, 11}, {0x16, 40}, {0x18, 45}, {0x1A, 55},
      {0x72, 140}, {0x9B, 40}, {0x9D, 60}, {0x59, 70}, {0x5B, 30}, {0xF0, 2},  {0xF3, 1},  {0xF4, 1},
      {0x62, 30}, {0x1D, 3},  {0xF2, 0},  {0x2B, 2},  {0xE2, 3},  {0x27, 2},  {0xF9, 6},  {0xFB, 3}};
  for (const auto& [code, value] : changes) {
    monitor.setVcp(code, value);
    *clock += std::chrono::seconds(10);  // past any settle time
  }
  MonitorProfile profile;
  profile.name = "Games";
  profile.model = config.model;
  profile.manufacturerId = config.manufacturerId;
  for (const auto& entry : profileEntries(monitor.spec())) {
    if (const auto value = monitor.peek(static_cast<std::uint8_t>(entry->code))) profile.values[entry->code] = static_cast<int>(*value);
  }
  return profile;
}

void BM_ApplyFullKre27fwmProfileFromFactoryState(benchmark::State& state) {
  const auto profile = gamesProfile();
  double lastMs = 0;
  double floorDifferingMs = 0;
  double floorAllMs = 0;
  std::size_t written = 0;
  std::size_t reads = 0;
  for (auto _ : state) {
    const auto loop = std::make_shared<BlockingEventLoop>();
    const auto fleet = std::make_shared<const SimulatedFleet>(defaultSimulatedFleetConfig());  // factory state
    ProviderContainer container;
    container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(loop));
    useSimulatedFleet(container, fleet);
    std::shared_ptr<CountingVcpService> service;
    container.overrideFactory(vcpServiceProvider, [&service](ProviderContainer& scope) -> std::shared_ptr<VcpService> {
      service = std::make_shared<CountingVcpService>(
          createVcpService(scope.read(eventLoopProvider), scope.readShared(vcpTransportProvider)));
      return service;
    });
    auto& monitors = container.read(monitorsProvider);
    loop->runUntil([&] { return monitors.state().hasData(); });
    const auto& kre = monitors.state().valueOrNull()->front();
    (void)container.read(vcpServiceProvider);
    // Let the enumeration's probe traffic and its spacing pass before the clock starts.
    loop->runUntil([&, until = Clock::now() + milliseconds(200)] { return Clock::now() >= until; });
    service->operations.clear();

    ProfileApplyController apply(*loop, service, std::make_shared<VcpCacheController>(*loop), kre, profile, {});
    const auto started = Clock::now();
    apply.start();
    loop->runUntil([&] { return apply.state().finished; });
    lastMs = duration<double, std::milli>(Clock::now() - started).count();
    state.SetIterationTime(lastMs / 1000);
    if (apply.state().count(ProfileValueStatus::failed) > 0) state.SkipWithError("a setting failed");

    floorDifferingMs = 0;
    floorAllMs = 0;
    written = 0;
    reads = 0;
    const auto& operations = service->operations;
    for (std::size_t i = 0; i < operations.size(); ++i) {
      const auto& operation = operations[i];
      const bool last = i + 1 == operations.size();
      double spacing = kReadSpacingMs;
      if (operation.write) {
        spacing = duration<double, std::milli>(afterDelayForWrite(operation.code, operation.value, kre)).count();
      }
      const double cost = (operation.write ? kWriteBusMs : kReadBusMs) + (last ? 0 : spacing);
      floorAllMs += cost;
      const bool readBack = !operation.write && i > 0 && operations[i - 1].write && operations[i - 1].code == operation.code;
      if (operation.write || readBack) floorDifferingMs += cost;
      written += operation.write ? 1 : 0;
      reads += operation.write ? 0 : 1;
    }
  }
  state.counters["settings"] = static_cast<double>(profile.values.size());
  state.counters["writes"] = static_cast<double>(written);
  state.counters["reads"] = static_cast<double>(reads);
  state.counters["floor_differing_ms"] = floorDifferingMs;
  state.counters["floor_all_ms"] = floorAllMs;
  state.counters["ratio_to_floor_all"] = lastMs / floorAllMs;
  state.counters["ratio_to_floor_differing"] = lastMs / floorDifferingMs;
}
BENCHMARK(BM_ApplyFullKre27fwmProfileFromFactoryState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace dravolin
