#include <algorithm>

#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/vcp/after_delay_for_write.h"
#include "stress_support.h"
#include "vcp_stress_run.h"

// The random traffic of a run and the record of every operation it gives the service.

namespace dravolin::stress {
namespace {

using std::chrono::milliseconds;

}  // namespace

void VcpStressRun::performBatch() {
  const int draw = uniform(0, 99);
  const int count = draw < 70 ? 1 : draw < 95 ? uniform(2, 6) : uniform(10, 20);
  std::discrete_distribution<std::size_t> pick(config_.weights.begin(), config_.weights.end());
  for (int i = 0; i < count; ++i) perform(static_cast<StressAction>(pick(random_)));
}

void VcpStressRun::perform(StressAction action) {
  const auto& key = keys_[static_cast<std::size_t>(uniform(0, static_cast<int>(keys_.size()) - 1))];
  const auto& monitorId = monitors_[key.monitor].id;
  const auto row = static_cast<std::size_t>(uniform(0, static_cast<int>(rows_.size()) - 1));
  switch (action) {
    case StressAction::toggleRow:
      rows_[row].alive ? dispose(row) : mount(row, randomPriority());
      return;
    case StressAction::changeValue:
      if (!rows_[row].alive) mount(row, randomPriority());
      changeValue(row);
      return;
    case StressAction::rawRead: {
      auto tag = uniform(0, 9) < 7 ? std::optional(key.key) : std::nullopt;
      issueRead(key.monitor, key.code, randomPriority(), std::move(tag), std::nullopt);
      return;
    }
    case StressAction::rawCancel:
      cancel(key.key);
      return;
    case StressAction::invalidate:
      direct([&] {
        cache_->invalidate(monitorId, key.code);
        shadow_.remove(ShadowCache::key(monitorId, key.code));
      });
      return;
    case StressAction::delayedCodes: {
      std::set<int> codes;
      for (const auto& other : keys_) {
        if (other.monitor == key.monitor && uniform(0, 1) == 0) codes.insert(other.code);
      }
      codes.insert(key.code);
      const auto delay = milliseconds(uniform(100, 3000));
      direct([&] { cache_->invalidateCodesAfterDelay(monitorId, codes, delay); });
      shadow_.scheduleDelayed(monitorId, codes, now() + delay);
      return;
    }
    case StressAction::delayedAll: {
      const auto delay = milliseconds(uniform(100, 3000));
      direct([&] { cache_->invalidateAllAfterDelay(delay); });
      shadow_.scheduleDelayed(std::nullopt, {}, now() + delay);
      return;
    }
    case StressAction::newMonitorList:
      direct([&] {
        cache_->invalidateAll();
        shadow_.clear();
      });
      return;
    case StressAction::specialWrite: {
      const int kind = uniform(0, 19);
      if (kind < 10) {
        issueWrite(key.monitor, 0x0C, static_cast<std::uint32_t>(uniform(1, 6)), randomPriority());
      } else if (kind < 19) {
        issueWrite(key.monitor, kImageMode, randomValue(key.monitor, kImageMode), randomPriority());
      } else {
        // A factory reset: the screens reread everything once the monitor has settled.
        issueWrite(key.monitor, 0x04, 1, randomPriority());
        const auto& monitor = monitors_[key.monitor];
        const auto delay = Duration(resetSettleDelayOf(resolveVcpSpec(monitor.name, monitor.manufacturerId).traits));
        direct([&] { cache_->invalidateAllAfterDelay(delay); });
        shadow_.scheduleDelayed(std::nullopt, {}, now() + delay);
      }
      return;
    }
    case StressAction::fault:
      if (faults_->inject(random_, now())) ++report_.hangs;
      return;
  }
}

std::uint64_t VcpStressRun::issueRead(std::size_t monitor, std::uint8_t code, VcpPriority priority,
                                      std::optional<std::string> tag, std::optional<RowRef> row) {
  const auto id = ops_.size();
  OpRecord op;
  op.id = id;
  op.monitor = monitor;
  op.code = code;
  op.priority = priority;
  op.tag = tag;
  op.spacing = ThreadedVcpService::kReadSpacing;
  op.enqueueTick = ticks_++;
  op.enqueuedAt = now();
  ops_.push_back(std::move(op));
  if (row) ++report_.rowReads;
  const auto future = service_->read(addressing_->monitorFor(monitor, id), code, priority, tag);
  ops_[id].readFuture = future;
  if (tag) openByTag_[*tag].push_back(id);
  future.whenSettled([this, id, row](const Result<VcpReadResult>& result) {
    settled(id, result.ok() ? std::nullopt : std::optional(result.error()),
            result.ok() ? std::optional(result.value()) : std::nullopt, std::nullopt);
    if (row) rowReadDone(*row, result);
  });
  return id;
}

void VcpStressRun::issueWrite(std::size_t monitor, std::uint8_t code, std::uint32_t value, VcpPriority priority) {
  const auto id = ops_.size();
  OpRecord op;
  op.id = id;
  op.isWrite = true;
  op.monitor = monitor;
  op.code = code;
  op.value = value;
  op.priority = priority;
  // The spacing table itself is pinned by its own tests; here the gate must keep what it says.
  op.spacing = afterDelayForWrite(code, value, monitors_[monitor]);
  op.enqueueTick = ticks_++;
  op.enqueuedAt = now();
  ops_.push_back(std::move(op));
  const auto future = service_->write(addressing_->monitorFor(monitor, id), code, value, priority);
  ops_[id].writeFuture = future;
  future.whenSettled([this, id](const Result<VcpWriteResult>& result) {
    settled(id, result.ok() ? std::nullopt : std::optional(result.error()), std::nullopt,
            result.ok() ? std::optional(result.value()) : std::nullopt);
  });
}

void VcpStressRun::cancel(const std::string& tag) {
  auto& open = openByTag_[tag];
  std::erase_if(open, [this](std::uint64_t id) { return ops_[id].isReady(); });
  CancelCall call{tag, ticks_++, 0, {}};
  call.returned = service_->cancelByTag(tag);
  for (const auto id : open) {
    if (!ops_[id].isReady()) continue;
    ops_[id].cancelledBy = cancels_.size();
    call.cancelled.push_back(id);
  }
  std::erase_if(open, [this](std::uint64_t id) { return ops_[id].isReady(); });
  cancels_.push_back(std::move(call));
}

void VcpStressRun::settled(std::uint64_t id, std::optional<Error> error, std::optional<VcpReadResult> read,
                           std::optional<VcpWriteResult> write) {
  auto& op = ops_[id];
  if (++op.completions > 1) return;  // reported by the checks
  op.completedOffLoop = !loop_.onLoopThread();
  op.completeTick = ticks_++;
  op.completedAt = now();
  op.error = std::move(error);
  op.read = std::move(read);
  op.write = std::move(write);
  tracker_.completed(id);
}

// ---- Randomness ---------------------------------------------------------------------------------------

// One of the entry's options where it has a list, else a level of 0 to 100.
std::uint32_t VcpStressRun::randomValue(std::size_t monitor, std::uint8_t code) {
  const auto& record = monitors_[monitor];
  const auto* options = vcpEntryAs<NonContinuousVcpEntry>(resolveVcpSpec(record.name, record.manufacturerId).findEntry(code));
  if (options != nullptr && !options->options.empty()) {
    const auto& option = options->options[static_cast<std::size_t>(uniform(0, static_cast<int>(options->options.size()) - 1))];
    return static_cast<std::uint32_t>(option.value);
  }
  return static_cast<std::uint32_t>(uniform(0, 100));
}

VcpPriority VcpStressRun::randomPriority() { return static_cast<VcpPriority>(uniform(0, 2)); }

int VcpStressRun::uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

}  // namespace dravolin::stress
