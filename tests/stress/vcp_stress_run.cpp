#include "vcp_stress_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/loop/manual_event_loop.h"
#include "platform/windows/physical_monitor_transport.h"
#include "features/monitors/vcp/vcp_service_provider.h"
#include "platform/sim/simulated_monitor_service.h"
#include "stress_fleet.h"
#include "stress_support.h"

namespace dravolin::stress {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Members = StressMembers;

constexpr auto kPatience = std::chrono::microseconds(2000);
constexpr auto kStallLimit = seconds(20);  // real time without progress before a run gives up
constexpr std::size_t kBacklogHigh = 60;
constexpr std::size_t kBacklogLow = 3;

}  // namespace

std::string StressReport::statistics() const {
  std::ostringstream text;
  text << reads << " reads (" << rowReads << " by screen rows, " << failedReads << " failed), " << writes
       << " writes, " << cancelCalls << " cancelByTag calls cancelling " << cancelled << "; " << hangs << " hangs, "
       << timedOut << " operations past the worker limit; " << waitedForMonitor
       << " waited for a call still stuck in their monitor, " << gaveUpWaiting << " gave up waiting; " << startedAtOnce << " started at once, up to " << maxQueued
       << " queued; " << virtualTime.count() << " s virtual in " << realTime.count() << " ms";
  return text.str();
}

VcpStressRun::VcpStressRun(StressConfig config)
    : config_(config),
      random_(config.seed),
      tracker_([this](std::size_t member) { return fleet_ && fleet_->monitor(member).blockedCallCount() > 0; }) {}

VcpStressRun::~VcpStressRun() = default;

StressReport VcpStressRun::run() {
  const auto started = std::chrono::steady_clock::now();
  setUp();
  pump(true);
  if (!stalled_) drain();
  if (!stalled_) verifyAgainstMonitors();
  tearDown();

  const auto calls = tracker_.calls();
  if (!stalled_) {
    const RunLog log{ops_, cancels_, calls, ticks_};
    checkOutcomes(log, failures_);
    checkSchedule(log, failures_);
    for (const auto& taken : takenInGateOrder(log)) {
      if (!taken.callsAt) {
        ++report_.gaveUpWaiting;
      } else if (*taken.callsAt > taken.startedAt) {
        ++report_.waitedForMonitor;
      }
    }
  }
  for (const auto& op : ops_) {
    ++(op.isWrite ? report_.writes : report_.reads);
    if (op.read && !op.read->ok) ++report_.failedReads;
    if (op.cancelledBy) ++report_.cancelled;
    const auto error = op.read ? op.read->error : op.write ? op.write->error : std::nullopt;
    if (error == "TIMEOUT after 6000ms") ++report_.timedOut;
    const auto call = calls.find(op.id);
    if (call != calls.end() && call->second.enteredAt == op.enqueuedAt) ++report_.startedAtOnce;
  }
  report_.cancelCalls = cancels_.size();
  report_.virtualTime = std::chrono::duration_cast<seconds>(now().time_since_epoch());
  report_.realTime = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
  return std::move(report_);
}

// ---- Set-up and phases --------------------------------------------------------------------------

void VcpStressRun::setUp() {
  fleet_ = std::make_shared<SimulatedFleet>(
      stressFleetConfig(),
      SimulatedTime{.now = [this] { return std::chrono::steady_clock::time_point{} + tracker_.now().time_since_epoch(); },
                    .sleep = [this](milliseconds pause) { tracker_.sleep(pause, true); }});
  api_ = std::make_shared<SimulatedPhysicalMonitorApi>(fleet_);
  monitors_ = enumerate();
  addressing_ = std::make_unique<OpAddressing>(monitors_);
  std::vector<std::size_t> memberOf(monitors_.size());
  for (std::size_t i = 0; i < memberOf.size(); ++i) memberOf[i] = i;
  transport_ = std::make_shared<RecordingTransport>(
      std::make_shared<PhysicalMonitorTransport>(api_, [this](milliseconds pause) { tracker_.sleep(pause, false); }),
      tracker_, *addressing_, std::move(memberOf));
  service_ = createVcpService(loop_, transport_);
  threaded_ = dynamic_cast<ThreadedVcpService*>(service_.get());
  if (threaded_ == nullptr) throw std::logic_error("createVcpService no longer makes a ThreadedVcpService");
  cache_ = std::make_unique<VcpCacheController>(loop_);
  cacheChanges_ = cache_->subscribe([this](const VcpCacheController::State&) {
    if (inDirectChange_) return;
    if (const auto error = shadow_.delayedRan(now())) failures_.add(*error);
  });

  const std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> codes{
      {Members::kPrimary, {0x10, 0x12, kImageMode, 0x2C, 0x60}},
      {Members::kUltrawide, {0x10, 0x12, 0xFE}},  // 0xFE: a code the monitor does not support
      {Members::kCloneA, {0x10, kImageMode}},
      {Members::kCloneB, {0x10, 0x12, 0x2E}},
      {Members::kHanging, {0x10, 0x12}},
      {Members::kNoDdcCi, {0x10}},
  };
  for (const auto& [monitor, monitorCodes] : codes) {
    for (const auto code : monitorCodes) {
      keys_.push_back({monitor, code, VcpCacheController::keyOf(monitors_[monitor].id, code)});
    }
  }
  for (std::size_t key = 0; key < keys_.size(); ++key) {
    for (int view = 0; view < 2; ++view) rows_.push_back(Row{.key = key});
  }

  faults_ = std::make_unique<StressFaults>(*fleet_, [this](const std::string& why) { stall(why); });
  faults_->begin(config_.seed);
}

// The monitor records exactly as the simulated enumeration makes them.
std::vector<Monitor> VcpStressRun::enumerate() {
  ManualEventLoop setupLoop;
  SimulatedMonitorService service(setupLoop, fleet_);
  const auto future = service.enumerateMonitors();
  for (int i = 0; i < 500 && !future.isReady(); ++i) {
    setupLoop.runPending();
    if (!future.isReady()) setupLoop.waitForPost(milliseconds(20));
  }
  if (!future.isReady() || !future.result()->ok()) throw std::runtime_error("the stress fleet did not enumerate");
  auto monitors = future.result()->value();
  if (monitors.size() != Members::kCount) throw std::runtime_error("the stress fleet enumerated the wrong monitors");
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].id != fleet_->members()[i].id) throw std::runtime_error("monitors out of fleet order");
  }
  return monitors;
}

void VcpStressRun::pump(bool issuing) {
  for (;;) {
    settle();
    if (stalled_) return;
    shadow_.forgetPast(now());
    if (faults_->runDue(now())) continue;
    const bool issuingNow = issuing && ops_.size() < config_.operations;
    if (issuingNow && now() >= nextActionAt_) {
      // Screens pile work up, then let the gate catch up, so that the gate runs both with long
      // queues and idle.
      const auto queued = threaded_->gate().queuedCount();
      if (queued >= kBacklogHigh) catchingUp_ = true;
      if (queued <= kBacklogLow) catchingUp_ = false;
      if (!catchingUp_) performBatch();
      nextActionAt_ = now() + milliseconds(uniform(20, 400));
      continue;
    }
    if (runScheduledReads()) continue;
    compareCache();
    report_.maxQueued = std::max(report_.maxQueued, threaded_->gate().queuedCount());

    std::optional<TimePoint> next = loop_.nextDue();
    const auto consider = [&next](std::optional<TimePoint> candidate) {
      if (candidate && (!next || *candidate < *next)) next = candidate;
    };
    consider(tracker_.earliestWake());
    consider(faults_->nextEvent());
    if (issuingNow) consider(nextActionAt_);
    if (!next) return;  // nothing left to happen
    loop_.advanceTo(std::max(*next, now()));
  }
}

// Runs the loop until no worker can get further without virtual time moving on.
void VcpStressRun::settle() {
  const auto started = std::chrono::steady_clock::now();
  for (;;) {
    loop_.runPending();
    const bool running = gateRunning();
    if (tracker_.waitQuiet(running, kPatience)) return;
    if (std::chrono::steady_clock::now() - started > kStallLimit) {
      stall("the run stopped moving: " + tracker_.describe(running));
      return;
    }
  }
}

// The gate has taken an operation and its spacing has passed, so the operation has started,
// and its worker is not waiting behind a stuck call to its monitor (it then moves only when
// that call does, which the tracker follows).
bool VcpStressRun::gateRunning() const {
  const auto& gate = threaded_->gate();
  return gate.isBusy() && now() >= gate.nextAllowedAt() && threaded_->lanes().waitingBehindCalls() == 0;
}

void VcpStressRun::drain() {
  faults_->clear();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].alive) dispose(row);
  }
  pump(false);
  if (stalled_) return;
  const auto& gate = threaded_->gate();
  if (gate.isBusy() || gate.queuedCount() != 0) failures_.add("the gate is still busy after the run drained");
  if (tracker_.callsInside() != 0) failures_.add("workers are still inside the transport after the run drained");
  for (const auto& [key, entry] : *cache_->state()) {
    if (entry.loading) failures_.add("the entry " + key + " is still loading after every screen went away");
  }
}

// With the faults gone and the settle times over, one fresh read per key through the whole
// stack must show exactly what each monitor holds after all that traffic.
void VcpStressRun::verifyAgainstMonitors() {
  loop_.advanceTo(now() + seconds(15));
  settle();
  direct([&] {
    cache_->invalidateAll();
    shadow_.clear();
  });
  for (std::size_t key = 0; key < keys_.size(); ++key) mount(2 * key, VcpPriority::high);
  pump(false);
  if (stalled_) return;
  for (const auto& key : keys_) {
    const auto entry = cache_->read(monitors_[key.monitor].id, key.code);
    const auto actual = fleet_->monitor(key.monitor).peek(key.code);
    const bool answers = key.monitor != Members::kNoDdcCi && actual.has_value();
    const bool matches = answers ? entry && entry->value == actual && !entry->error && !entry->loading
                                 : entry && entry->error.has_value();
    if (!matches) {
      failures_.add("after the run, " + key.key + " reads " + describeEntry(entry ? &*entry : nullptr) +
                    " but the monitor holds " + (actual ? std::to_string(*actual) : "nothing readable"));
    }
  }
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].alive) dispose(row);
  }
  pump(false);
}

void VcpStressRun::tearDown() {
  if (stalled_) {
    // Free whatever is stuck: release every hang and let virtual time run far ahead.
    if (faults_) faults_->clear();
    loop_.advanceTo(now() + std::chrono::hours(1));
    loop_.runPending();
  }
  for (auto& row : rows_) row.watch.reset();
  cacheChanges_.reset();
  service_.reset();
  threaded_ = nullptr;
  // Workers hold the transport until they end; nothing they use may go away before.
  if (!eventually([this] { return transport_.use_count() == 1; })) {
    std::fprintf(stderr, "stress run (seed %u): worker threads did not finish; giving up\n", config_.seed);
    std::abort();
  }
  if (api_->openHandleCount() != 0) {
    failures_.add(std::to_string(api_->openHandleCount()) + " physical monitor handle(s) were never destroyed");
  }
  if (api_->invalidDestroyCount() != 0) failures_.add("a physical monitor handle was destroyed twice or never opened");
  if (transport_->unknownCalls() != 0) failures_.add("the transport got records that match no operation");
}

void VcpStressRun::stall(const std::string& why) {
  stalled_ = true;
  failures_.add(why);
}

}  // namespace dravolin::stress
