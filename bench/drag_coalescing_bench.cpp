// What one slider movement costs while the user drags: the cache update every view sees at
// once, restarting the 180 ms write timer, and (for the whole controls) re-deciding the locks.
// Movements come 5 ms apart, as from a fast drag, so no write is ever due; the loop's own
// timer bookkeeping is part of the cost. The cache holds `range(0)` other entries, since each
// change publishes a new map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/loop/manual_event_loop.h"
#include "features/controls/debounced_vcp_writer.h"
#include "features/controls/quick_controls_controller.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;

// Answers at once and counts writes, so only our side of the traffic is measured.
class NullVcpService final : public VcpService {
 public:
  explicit NullVcpService(EventLoop& loop) : loop_(loop) {}
  Future<VcpReadResult> read(const Monitor&, std::uint8_t, VcpPriority, std::optional<std::string>) override {
    return Future<VcpReadResult>::ready(loop_, VcpReadResult{50, 100, true, std::nullopt});
  }
  Future<VcpWriteResult> write(const Monitor&, std::uint8_t, std::uint32_t, VcpPriority) override {
    ++writes;
    return Future<VcpWriteResult>::ready(loop_, VcpWriteResult{true, std::nullopt});
  }
  std::size_t cancelByTag(const std::string&) override { return 0; }

  std::size_t writes = 0;

 private:
  EventLoop& loop_;
};

Monitor benchMonitor() {
  Monitor monitor;
  monitor.id = "\\\\?\\DISPLAY#ORV1A2B#5&1c4d2a7f&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
  monitor.name = "VX27HN";
  monitor.manufacturerId = "ORV";
  monitor.ddcCiSupported = true;
  return monitor;
}

// Other monitors' and codes' values, as after the picture tab of a few monitors was opened.
void fillCache(VcpCacheController& cache, const Monitor& monitor, std::int64_t others) {
  for (std::int64_t i = 0; i < others; ++i) cache.setSuccess("other-" + std::to_string(i), 0x10, 10, 100);
  cache.setSuccess(monitor.id, 0x10, 50, 100);
  cache.setSuccess(monitor.id, 0x12, 50, 100);
}

void BM_DebouncedWriterMovement(benchmark::State& state) {
  ManualEventLoop loop;
  const auto cache = std::make_shared<VcpCacheController>(loop);
  const auto service = std::make_shared<NullVcpService>(loop);
  const auto monitor = benchMonitor();
  fillCache(*cache, monitor, state.range(0));
  DebouncedVcpWriter writer(loop, cache, service, monitor, [] { return VcpPriority::high; });
  std::uint32_t value = 0;
  for (auto _ : state) {
    writer.change(0x10, value);
    value = (value + 1) % 101;
    loop.advance(5ms);
  }
  loop.advance(1s);
  if (service->writes != 1) state.SkipWithError("a continuous drag must end in exactly one write");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebouncedWriterMovement)->Arg(0)->Arg(200);

void BM_QuickControlsMovement(benchmark::State& state) {
  ManualEventLoop loop;
  const auto cache = std::make_shared<VcpCacheController>(loop);
  const auto service = std::make_shared<NullVcpService>(loop);
  const auto monitor = benchMonitor();
  fillCache(*cache, monitor, state.range(0));
  QuickControlsController controls(loop, cache, service, monitor, resolveVcpSpec(monitor.name, monitor.manufacturerId),
                                   [] { return true; });
  loop.renderFrame();  // reads the rule codes, which answer at once
  std::size_t rebuilds = 0;
  const auto watching = controls.subscribe([&rebuilds](const SettingRowsState&) { ++rebuilds; });
  std::uint32_t value = 0;
  for (auto _ : state) {
    controls.onChanged(0x10, value);
    value = (value + 1) % 101;
    loop.advance(5ms);
  }
  loop.advance(1s);
  if (service->writes != 1) state.SkipWithError("a continuous drag must end in exactly one write");
  benchmark::DoNotOptimize(rebuilds);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuickControlsMovement)->Arg(0)->Arg(200);

}  // namespace
}  // namespace dravolin
