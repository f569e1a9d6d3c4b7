#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/loop/event_loop.h"
#include "features/monitors/vcp/vcp_cache_entry.h"

namespace dravolin::stress {

// What the value cache must hold, kept beside it: every change the screens make is applied to
// both, and the two maps must agree after every step of a run. Every delayed invalidation stays
// pending until it is due (one of the same monitor and codes replaces it), and the shadow applies
// those due when the cache is seen to publish on its own, which must happen exactly then.
class ShadowCache {
 public:
  using Map = std::map<std::string, VcpCacheEntry>;

  static std::string key(const std::string& monitorId, int code) { return monitorId + "|" + std::to_string(code); }

  [[nodiscard]] const Map& entries() const { return entries_; }
  [[nodiscard]] const VcpCacheEntry* find(const std::string& key) const;

  void put(const std::string& key, VcpCacheEntry entry) { entries_[key] = std::move(entry); }
  void updateValue(const std::string& key, std::uint32_t value);
  void remove(const std::string& key) { entries_.erase(key); }
  void removeCodes(const std::string& monitorId, const std::set<int>& codes);
  void clear() { entries_.clear(); }

  // Replaces the pending delayed invalidation of the same monitor and codes, if any. No monitor:
  // all entries.
  void scheduleDelayed(std::optional<std::string> monitorId, std::set<int> codes, TimePoint due);
  // The cache published without being told to: the delayed invalidations due now ran (each that
  // removed something publishes). An error text when none was due now.
  std::optional<std::string> delayedRan(TimePoint now);
  // Delayed invalidations whose time has passed ran without removing anything.
  void forgetPast(TimePoint now);

 private:
  using Target = std::pair<std::optional<std::string>, std::set<int>>;

  Map entries_;
  std::map<Target, TimePoint> pending_;
  std::optional<TimePoint> lastRan_;  // when the latest due ones were applied
};

}  // namespace dravolin::stress
