#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/vcp/vcp_cache_entry.h"

namespace dravolin {

// The VCP values every screen shares, keyed by monitor and code. Each change publishes a
// new immutable map; a control that shows one value watches only its key, so a change to
// another key does not rebuild it. The cache never talks to a monitor itself.
class VcpCacheController {
 public:
  using Map = std::map<std::string, VcpCacheEntry>;
  using State = std::shared_ptr<const Map>;

  explicit VcpCacheController(EventLoop& loop);

  // "<monitor id>|<code in decimal>".
  static std::string keyOf(std::string_view monitorId, int code);

  // A copy: the map behind it is replaced on every change.
  [[nodiscard]] std::optional<VcpCacheEntry> read(std::string_view monitorId, int code) const;
  void setLoading(std::string_view monitorId, int code);
  void setSuccess(std::string_view monitorId, int code, std::uint32_t value, std::uint32_t maximum);
  void setError(std::string_view monitorId, int code, std::string error);
  // Shows a written value at once; only for keys that already have an entry.
  void updateValue(std::string_view monitorId, int code, std::uint32_t value);
  void invalidate(std::string_view monitorId, int code);
  void invalidateCodes(std::string_view monitorId, const std::set<int>& codes);
  void invalidateAll();
  // Each scheduled invalidation runs, whatever is scheduled after it: another monitor's reset
  // must not keep this one's values from being read again. Scheduling the same monitor and
  // codes again (or everything again) moves that one to the new delay.
  void invalidateCodesAfterDelay(std::string monitorId, std::set<int> codes, Duration delay);
  void invalidateAllAfterDelay(Duration delay);

  // Empties the cache on every new monitor list (the first and each refresh, even with the
  // same monitors): values are never carried from one enumeration to the next.
  void clearOnEveryMonitorList(MonitorsController& monitors);

  [[nodiscard]] const State& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const State&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  // Calls `listener` with the key's entry (null when absent) whenever that entry changes.
  [[nodiscard]] Subscription watch(const std::string& key, std::function<void(const VcpCacheEntry*)> listener);

 private:
  void put(const std::string& key, VcpCacheEntry entry);
  void publish(Map next, const std::set<std::string>& changedKeys);
  void notifyWatchers(const std::string& key);
  // What a delayed invalidation removes: the codes of one monitor, or everything (no monitor).
  using DelayedTarget = std::pair<std::optional<std::string>, std::set<int>>;
  void scheduleInvalidation(DelayedTarget target, Duration delay, Task invalidation);

  EventLoop& loop_;
  Observable<State> state_;
  std::map<DelayedTarget, Timer> delayedInvalidations_;
  Subscription monitorsSubscription_;
  std::uint64_t nextWatcherId_ = 0;
  std::shared_ptr<std::unordered_map<std::string, std::map<std::uint64_t, std::function<void(const VcpCacheEntry*)>>>>
      watchers_;
};

}  // namespace dravolin
