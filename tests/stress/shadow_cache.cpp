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
  pending_[Target{std::move(monitorId), std::move(codes)}] = due;
}

std::optional<std::string> ShadowCache::delayedRan(TimePoint now) {
  bool ran = lastRan_ == now;  // another of this moment's invalidations, applied already
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second != now) {
      ++it;
      continue;
    }
    const auto& [monitorId, codes] = it->first;
    if (monitorId) {
      removeCodes(*monitorId, codes);
    } else {
      clear();
    }
    it = pending_.erase(it);
    ran = true;
  }
  if (!ran) {
    return "the cache changed by itself at " + std::to_string(now.time_since_epoch().count()) +
           " us with no delayed invalidation due then";
  }
  lastRan_ = now;
  return std::nullopt;
}

void ShadowCache::forgetPast(TimePoint now) {
  std::erase_if(pending_, [now](const auto& entry) { return entry.second <= now; });
}

}  // namespace dravolin::stress
