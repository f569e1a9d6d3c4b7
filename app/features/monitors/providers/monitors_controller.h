#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/async/future.h"
#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/monitors/model/monitor.h"
#include "core/loop/event_loop_provider.h"
#include "features/monitors/services/display_events_service.h"
#include "features/monitors/services/monitor_service.h"
#include "features/monitors/state/async_value.h"

namespace dravolin {

using MonitorsState = AsyncValue<std::vector<Monitor>>;

// Holds the monitor list for the whole application. At most one enumeration runs at a time;
// refreshes asked for meanwhile collapse into one repeat, and bursts of display events into
// one refresh 7 s after the last event (Windows reports a mode change in several steps and the
// driver needs the extra seconds before the EDID and DDC/CI answer again).
class MonitorsController : public std::enable_shared_from_this<MonitorsController> {
  struct Passkey {};

 public:
  static constexpr Duration kEventDebounce = std::chrono::seconds(2);
  static constexpr Duration kRefreshDelay = std::chrono::seconds(5);

  // Creates the controller and starts the first enumeration; the state is loading until it ends.
  static std::shared_ptr<MonitorsController> create(EventLoop& loop, MonitorService& service,
                                                    DisplayEventsService& displayEvents);

  MonitorsController(Passkey, EventLoop& loop, MonitorService& service);
  MonitorsController(const MonitorsController&) = delete;
  MonitorsController& operator=(const MonitorsController&) = delete;
  ~MonitorsController();

  [[nodiscard]] const MonitorsState& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const MonitorsState&)> listener) {
    return state_.subscribe(std::move(listener));
  }

  // Enumerates again; completes when the cycle, including repeats asked for meanwhile, is
  // over. Asked while an enumeration runs, it only marks a repeat and completes at once.
  // Failures end up in the state, never in the returned future.
  Future<void> refresh();

  // Stops the timers and the event subscription; a running refresh then ends without
  // touching the state. Runs on destruction too.
  void dispose();
  [[nodiscard]] bool isDisposed() const { return disposed_; }

 private:
  void build(DisplayEventsService& displayEvents);
  Future<std::vector<Monitor>> enumerateExclusive();
  Future<std::vector<Monitor>> runEnumerate();
  Future<void> runRefreshCycle();
  void onDisplayEvent();
  void scheduleRefresh();

  EventLoop& loop_;
  MonitorService& service_;
  Observable<MonitorsState> state_;
  Timer debounce_;
  std::vector<Timer> refreshDelays_;  // several may wait when events keep coming
  Subscription displayEventsSubscription_;
  std::optional<Future<std::vector<Monitor>>> inFlight_;
  bool refreshPending_ = false;
  bool disposed_ = false;
};

inline const Provider<MonitorsController> monitorsProvider{
    "monitorsProvider", [](ProviderContainer& container) {
      auto& loop = container.read(eventLoopProvider);
      auto& displayEvents = container.read(displayEventsServiceProvider);
      return MonitorsController::create(loop, container.read(monitorServiceProvider), displayEvents);
    }};

}  // namespace dravolin
