#include "shadow_cache.h"

#include <utility>

namespace dravolin::stress {

const VcpCacheEntry* ShadowCache::find(const std::string& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

void ShadowCache::updateValue(const std::string& key, std::uint32_t value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  found->second.loading = false;
  found->second.value = value;
}

void ShadowCache::removeCodes(const std::string& monitorId, const std::set<int>& codes) {
  for (const int code : codes) entries_.erase(key(monitorId, code));
}

void ShadowCache::scheduleDelayed(std::optional<std::string> monitorId, std::set<int> codes, TimePoint due) {
  pending_ = Delayed{std::move(monitorId), std::move(codes), due};
}

std::optional<std::string> ShadowCache::delayedRan(TimePoint now) {
  if (!pending_) return "the cache changed by itself with no delayed invalidation pending";
  const auto delayed = *std::exchange(pending_, std::nullopt);
  if (delayed.monitorId) {
    removeCodes(*delayed.monitorId, delayed.codes);
  } else {
    clear();
  }
  if (now != delayed.due) {
    return "a delayed invalidation due at " + std::to_string(delayed.due.time_since_epoch().count()) + " us ran at " +
           std::to_string(now.time_since_epoch().count()) + " us";
  }
  return std::nullopt;
}

void ShadowCache::forgetPast(TimePoint now) {
  if (pending_ && pending_->due <= now) pending_.reset();
}

}  // namespace dravolin::stress
