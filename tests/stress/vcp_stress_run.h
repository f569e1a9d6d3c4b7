#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/state/observable.h"
#include "features/monitors/vcp/threaded_vcp_service.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "op_addressing.h"
#include "op_record.h"
#include "platform/sim/simulated_fleet.h"
#include "simulated/simulated_physical_monitor_api.h"
#include "recording_transport.h"
#include "shadow_cache.h"
#include "stress_checks.h"
#include "stress_faults.h"
#include "stress_loop.h"
#include "worker_tracker.h"

namespace dravolin::stress {

// What a run does at each of its moments, by weight.
enum class StressAction {
  toggleRow,       // a screen row appears (reads its value if absent) or goes (cancels its read)
  changeValue,     // a row writes a new value and shows it at once
  rawRead,         // a read with a random priority, tagged with a cache key or not
  rawCancel,       // cancelByTag with a cache key
  invalidate,      // one entry dropped
  delayedCodes,    // some codes of a monitor dropped after a delay
  delayedAll,      // everything dropped after a delay
  newMonitorList,  // a monitor refresh empties the cache
  specialWrite,    // colour preset, image mode or factory reset, with their spacing
  fault,           // flaky reads, an unplugged monitor, null handles, timed or indefinite hangs
};
inline constexpr std::size_t kStressActionCount = 10;

struct StressConfig {
  std::uint32_t seed = 1;
  std::size_t operations = 2000;  // service calls issued before the run drains
  std::array<int, kStressActionCount> weights{18, 18, 26, 10, 5, 3, 2, 2, 5, 6};
};

struct StressReport {
  Failures failures;
  std::size_t reads = 0;
  std::size_t writes = 0;
  std::size_t rowReads = 0;
  std::size_t cancelCalls = 0;
  std::size_t cancelled = 0;
  std::size_t timedOut = 0;       // operations that ended at the worker limit
  std::size_t waitedForMonitor = 0;  // called only once an earlier, timed-out call to their monitor returned
  std::size_t gaveUpWaiting = 0;     // reached the worker limit still waiting for such a call
  std::size_t startedAtOnce = 0;  // taken by an idle gate the moment they were queued
  std::size_t failedReads = 0;
  std::size_t hangs = 0;
  std::size_t maxQueued = 0;
  std::chrono::seconds virtualTime{};
  std::chrono::milliseconds realTime{};

  [[nodiscard]] std::string statistics() const;
};

// One stress run: random screen traffic against the real service, timing gate and value cache
// over a simulated fleet with injected faults, on virtual time. Workers are real threads; the
// driver moves virtual time from event to event, and only once every worker is waiting for it.
class VcpStressRun {
 public:
  explicit VcpStressRun(StressConfig config);
  ~VcpStressRun();
  VcpStressRun(const VcpStressRun&) = delete;
  VcpStressRun& operator=(const VcpStressRun&) = delete;

  StressReport run();

 private:
  struct KeySpec {
    std::size_t monitor = 0;
    std::uint8_t code = 0;
    std::string key;
  };
  struct Row {
    std::size_t key = 0;
    bool alive = false;
    std::uint64_t generation = 0;
    VcpPriority priority = VcpPriority::normal;
    bool readScheduled = false;
    Subscription watch{};
    std::optional<VcpCacheEntry> seen{};  // what the row's watcher was last told
  };
  struct RowRef {
    std::size_t row = 0;
    std::uint64_t generation = 0;
  };

  void setUp();
  std::vector<Monitor> enumerate();
  void pump(bool issuing);
  void settle();
  [[nodiscard]] bool gateRunning() const;
  void drain();
  void verifyAgainstMonitors();
  void tearDown();

  // Traffic.
  void performBatch();
  void perform(StressAction action);
  std::uint64_t issueRead(std::size_t monitor, std::uint8_t code, VcpPriority priority, std::optional<std::string> tag,
                          std::optional<RowRef> row);
  void issueWrite(std::size_t monitor, std::uint8_t code, std::uint32_t value, VcpPriority priority);
  void cancel(const std::string& tag);
  void settled(std::uint64_t op, std::optional<Error> error, std::optional<VcpReadResult> read,
               std::optional<VcpWriteResult> write);

  // Screens.
  void mount(std::size_t row, VcpPriority priority);
  void dispose(std::size_t row);
  bool runScheduledReads();
  void rowReadDone(RowRef ref, const Result<VcpReadResult>& result);
  void changeValue(std::size_t row);
  void direct(const std::function<void()>& change);
  void compareCache();

  std::uint32_t randomValue(std::size_t monitor, std::uint8_t code);
  VcpPriority randomPriority();
  int uniform(int low, int high);
  [[nodiscard]] TimePoint now() const { return loop_.now(); }
  void stall(const std::string& why);

  const StressConfig config_;
  std::mt19937 random_;
  StressReport report_;
  Failures& failures_ = report_.failures;
  bool stalled_ = false;

  WorkerTracker tracker_;
  StressLoop loop_{tracker_};
  std::shared_ptr<SimulatedFleet> fleet_;
  std::shared_ptr<SimulatedPhysicalMonitorApi> api_;
  std::vector<Monitor> monitors_;  // in fleet order
  std::unique_ptr<StressFaults> faults_;
  std::unique_ptr<OpAddressing> addressing_;
  std::shared_ptr<RecordingTransport> transport_;
  std::shared_ptr<VcpService> service_;
  ThreadedVcpService* threaded_ = nullptr;
  std::unique_ptr<VcpCacheController> cache_;
  Subscription cacheChanges_;
  ShadowCache shadow_;
  bool inDirectChange_ = false;

  std::vector<KeySpec> keys_;
  std::vector<Row> rows_;
  std::vector<OpRecord> ops_;
  std::vector<CancelCall> cancels_;
  std::map<std::string, std::vector<std::uint64_t>> openByTag_;
  std::uint64_t ticks_ = 0;
  TimePoint nextActionAt_{};
  bool catchingUp_ = false;
};

}  // namespace dravolin::stress
