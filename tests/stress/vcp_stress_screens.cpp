#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "stress_support.h"
#include "vcp_stress_run.h"

// The screens of a run: rows that show one cached value each, read it when it is missing,
// write changes and clean up when they go away, as the application's rows do.

namespace dravolin::stress {

// A change of the cache that the screens make; the shadow follows in the same call.
void VcpStressRun::direct(const std::function<void()>& change) {
  inDirectChange_ = true;
  change();
  inDirectChange_ = false;
}

void VcpStressRun::mount(std::size_t index, VcpPriority priority) {
  auto& row = rows_[index];
  const auto& key = keys_[row.key];
  row.alive = true;
  ++row.generation;
  row.priority = priority;
  row.watch = cache_->watch(key.key, [this, index](const VcpCacheEntry* entry) {
    auto& watching = rows_[index];
    watching.seen = entry ? std::optional(*entry) : std::nullopt;
    if (entry == nullptr) watching.readScheduled = true;
  });
  row.seen = cache_->read(monitors_[key.monitor].id, key.code);
  if (!row.seen) row.readScheduled = true;
}

// As a row going away does: cancel its queued read and, on the next turn of the loop, drop
// the entry if it is still loading, so the next viewer reads again.
void VcpStressRun::dispose(std::size_t index) {
  auto& row = rows_[index];
  const auto& key = keys_[row.key];
  row.alive = false;
  ++row.generation;
  row.readScheduled = false;
  row.watch.reset();
  cancel(key.key);
  loop_.post([this, keyIndex = row.key] {
    const auto& disposed = keys_[keyIndex];
    const auto& monitorId = monitors_[disposed.monitor].id;
    const auto entry = cache_->read(monitorId, disposed.code);
    if (!entry || !entry->loading) return;
    direct([&] {
      cache_->invalidate(monitorId, disposed.code);
      shadow_.remove(ShadowCache::key(monitorId, disposed.code));
    });
  });
}

// The reads rows scheduled for after the frame. True when there were any.
bool VcpStressRun::runScheduledReads() {
  bool any = false;
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    auto& row = rows_[index];
    if (!row.alive || !row.readScheduled) continue;
    row.readScheduled = false;
    any = true;
    const auto& key = keys_[row.key];
    const auto& monitorId = monitors_[key.monitor].id;
    if (cache_->read(monitorId, key.code)) continue;  // another view is reading it
    direct([&] {
      cache_->setLoading(monitorId, key.code);
      shadow_.put(ShadowCache::key(monitorId, key.code), VcpCacheEntry::pending());
    });
    issueRead(key.monitor, key.code, row.priority, key.key, RowRef{index, row.generation});
  }
  return any;
}

void VcpStressRun::rowReadDone(RowRef ref, const Result<VcpReadResult>& result) {
  const auto& row = rows_[ref.row];
  if (!row.alive || row.generation != ref.generation) return;  // the row is gone
  if (!result.ok()) return;  // a cancellation is no error
  const auto& key = keys_[row.key];
  const auto& monitorId = monitors_[key.monitor].id;
  const auto& read = result.value();
  direct([&] {
    if (read.ok) {
      cache_->setSuccess(monitorId, key.code, read.value, read.maximum);
      shadow_.put(key.key, VcpCacheEntry::success(read.value, read.maximum));
    } else {
      cache_->setError(monitorId, key.code, read.error.value_or("Read failed"));
      shadow_.put(key.key, VcpCacheEntry::failure(read.error.value_or("Read failed")));
    }
  });
}

// An immediate change: the value shows at once and goes to the monitor without waiting; the
// HDR gate setting also changes the image mode, which is read again.
void VcpStressRun::changeValue(std::size_t index) {
  const auto& row = rows_[index];
  const auto& key = keys_[row.key];
  const auto& monitor = monitors_[key.monitor];
  const auto value = randomValue(key.monitor, key.code);
  direct([&] {
    cache_->updateValue(monitor.id, key.code, value);
    shadow_.updateValue(ShadowCache::key(monitor.id, key.code), value);
  });
  issueWrite(key.monitor, key.code, value, row.priority);
  const auto& gate = resolveVcpSpec(monitor.name, monitor.manufacturerId).traits.hdrGate;
  if (gate && gate->code == key.code) {
    direct([&] {
      cache_->invalidate(monitor.id, kImageMode);
      shadow_.remove(ShadowCache::key(monitor.id, kImageMode));
    });
  }
}

void VcpStressRun::compareCache() {
  const auto& actual = *cache_->state();
  if (actual != shadow_.entries()) {
    std::string difference;
    for (const auto& key : keys_) {
      const auto found = actual.find(key.key);
      const auto* entry = found == actual.end() ? nullptr : &found->second;
      const auto* expected = shadow_.find(key.key);
      if ((entry == nullptr) != (expected == nullptr) || (entry != nullptr && !(*entry == *expected))) {
        difference = key.key + " is " + describeEntry(entry) + ", expected " + describeEntry(expected);
        break;
      }
    }
    failures_.add("at " + at(now()) + " the cache disagrees with what the screens did: " + difference);
    shadow_.clear();
    for (const auto& [key, entry] : actual) shadow_.put(key, entry);  // go on from the cache's state
  }
  for (const auto& row : rows_) {
    if (!row.alive) continue;
    const auto& key = keys_[row.key];
    const auto entry = cache_->read(monitors_[key.monitor].id, key.code);
    if (entry != row.seen) {
      failures_.add("at " + at(now()) + " a watcher of " + key.key + " missed a change to " +
                    describeEntry(entry ? &*entry : nullptr));
    }
  }
}

}  // namespace dravolin::stress
