// Cost of the timing gate itself: queueing N operations of mixed priorities, cancelling a
// share of them by tag, and draining the rest. Operations finish at once and ask for no
// spacing, so only the gate's own bookkeeping is measured; it should grow as O(n log n)
// for n operations, i.e. O(log n) per operation.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/loop/manual_event_loop.h"
#include "features/monitors/vcp/vcp_timing_gate.h"

namespace dravolin {
namespace {

void BM_GateQueueCancelDrain(benchmark::State& state) {
  const auto operations = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < operations; ++i) tags.push_back("monitor|" + std::to_string(i));
  std::mt19937 random(42);
  std::vector<VcpPriority> priorities;
  for (std::size_t i = 0; i < operations; ++i) priorities.push_back(static_cast<VcpPriority>(random() % 3));

  for (auto _ : state) {
    ManualEventLoop loop;
    VcpTimingGate gate(loop);
    std::size_t completed = 0;
    for (std::size_t i = 0; i < operations; ++i) {
      gate.guard<int>(Duration::zero(), [&loop] { return Future<int>::ready(loop, 1); }, priorities[i], tags[i])
          .whenSettled([&completed](const Result<int>&) { ++completed; });
    }
    for (std::size_t i = 1; i < operations; i += 10) gate.cancelByTag(tags[i]);  // a tenth leave the queue early
    loop.runPending();
    if (completed != operations) state.SkipWithError("an operation did not complete");
  }
  state.SetComplexityN(static_cast<benchmark::IterationCount>(operations));
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(operations));
}

BENCHMARK(BM_GateQueueCancelDrain)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravolin
