#include "features/monitors/vcp/vcp_cache_controller.h"

#include <vector>

namespace dravolin {

VcpCacheController::VcpCacheController(EventLoop& loop)
    : loop_(loop),
      state_(std::make_shared<const Map>()),
      watchers_(std::make_shared<std::unordered_map<std::string, std::map<std::uint64_t, std::function<void(const VcpCacheEntry*)>>>>()) {}

std::string VcpCacheController::keyOf(std::string_view monitorId, int code) {
  return std::string(monitorId) + "|" + std::to_string(code);
}

std::optional<VcpCacheEntry> VcpCacheController::read(std::string_view monitorId, int code) const {
  const auto& map = *state();
  const auto found = map.find(keyOf(monitorId, code));
  if (found == map.end()) return std::nullopt;
  return found->second;
}

void VcpCacheController::setLoading(std::string_view monitorId, int code) { put(keyOf(monitorId, code), VcpCacheEntry::pending()); }

void VcpCacheController::setSuccess(std::string_view monitorId, int code, std::uint32_t value, std::uint32_t maximum) {
  put(keyOf(monitorId, code), VcpCacheEntry::success(value, maximum));
}

void VcpCacheController::setError(std::string_view monitorId, int code, std::string error) {
  put(keyOf(monitorId, code), VcpCacheEntry::failure(std::move(error)));
}

void VcpCacheController::updateValue(std::string_view monitorId, int code, std::uint32_t value) {
  const auto current = read(monitorId, code);
  if (!current) return;
  auto updated = *current;
  updated.loading = false;
  updated.value = value;
  put(keyOf(monitorId, code), std::move(updated));
}

void VcpCacheController::invalidate(std::string_view monitorId, int code) { invalidateCodes(monitorId, {code}); }

void VcpCacheController::invalidateCodes(std::string_view monitorId, const std::set<int>& codes) {
  Map next = *state();
  std::set<std::string> removed;
  for (const int code : codes) {
    auto key = keyOf(monitorId, code);
    if (next.erase(key) != 0) removed.insert(std::move(key));
  }
  if (!removed.empty()) publish(std::move(next), removed);
}

void VcpCacheController::invalidateAll() {
  if (state()->empty()) return;
  std::set<std::string> removed;
  for (const auto& [key, entry] : *state()) removed.insert(key);
  publish({}, removed);
}

void VcpCacheController::invalidateCodesAfterDelay(std::string monitorId, std::set<int> codes, Duration delay) {
  scheduleInvalidation({monitorId, codes}, delay, [this, monitorId, codes] { invalidateCodes(monitorId, codes); });
}

void VcpCacheController::invalidateAllAfterDelay(Duration delay) {
  scheduleInvalidation({std::nullopt, {}}, delay, [this] { invalidateAll(); });
}

void VcpCacheController::scheduleInvalidation(DelayedTarget target, Duration delay, Task invalidation) {
  // Timers that have run are dropped here rather than from their own task.
  std::erase_if(delayedInvalidations_, [](const auto& entry) { return !entry.second.isActive(); });
  delayedInvalidations_[std::move(target)] = loop_.startTimer(delay, std::move(invalidation));
}

void VcpCacheController::clearOnEveryMonitorList(MonitorsController& monitors) {
  monitorsSubscription_ = monitors.subscribe([this](const MonitorsState& state) {
    if (state.hasData()) invalidateAll();
  });
}

Subscription VcpCacheController::watch(const std::string& key, std::function<void(const VcpCacheEntry*)> listener) {
  const auto id = nextWatcherId_++;
  (*watchers_)[key].emplace(id, std::move(listener));
  return Subscription([weak = std::weak_ptr(watchers_), key, id] {
    const auto watchers = weak.lock();
    if (!watchers) return;
    const auto found = watchers->find(key);
    if (found == watchers->end()) return;
    found->second.erase(id);
    if (found->second.empty()) watchers->erase(found);
  });
}

void VcpCacheController::put(const std::string& key, VcpCacheEntry entry) {
  Map next = *state();
  next[key] = std::move(entry);
  publish(std::move(next), {key});
}

void VcpCacheController::publish(Map next, const std::set<std::string>& changedKeys) {
  const auto previous = state();
  state_.set(std::make_shared<const Map>(std::move(next)));
  for (const auto& key : changedKeys) {
    const auto before = previous->find(key);
    const auto after = state()->find(key);
    const bool existedBefore = before != previous->end();
    const bool existsNow = after != state()->end();
    if (existedBefore != existsNow || (existsNow && !(before->second == after->second))) notifyWatchers(key);
  }
}

void VcpCacheController::notifyWatchers(const std::string& key) {
  const auto found = watchers_->find(key);
  if (found == watchers_->end()) return;
  // A watcher may stop watching, or start others, while being told.
  std::vector<std::pair<std::uint64_t, std::function<void(const VcpCacheEntry*)>>> snapshot(found->second.begin(),
                                                                                          found->second.end());
  const auto current = state();  // keeps the entry alive if a watcher changes the cache
  const auto it = current->find(key);
  const VcpCacheEntry* entry = it == current->end() ? nullptr : &it->second;
  for (const auto& [id, listener] : snapshot) {
    const auto stillWatching = watchers_->find(key);
    if (stillWatching != watchers_->end() && stillWatching->second.count(id) != 0) listener(entry);
  }
}

}  // namespace dravolin
