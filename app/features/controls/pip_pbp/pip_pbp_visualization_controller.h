#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/loop/event_loop.h"
#include "core/state/observable.h"
#include "features/controls/pip_pbp/pip_pbp_values.h"
#include "features/controls/vcp_read_scheduler.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"
#include "features/monitors/vcp/vcp_cache_controller.h"
#include "features/monitors/vcp/vcp_service.h"

namespace dravolin {

// The PIP/PBP diagram of one monitor: the values it shows, followed live from the shared
// cache, and the swap of the two windows. The rows below the diagram read the PIP/PBP values;
// the main input belongs to no row of the tab, so it is read here (after the frame, at low
// priority) whenever the cache has no entry for it.
class PipPbpVisualizationController {
 public:
  // `switchEntry`: the tab's display switch (0xF6) with at least one option, or null.
  PipPbpVisualizationController(EventLoop& loop, std::shared_ptr<VcpCacheController> cache,
                                std::shared_ptr<VcpService> service, Monitor monitor, VcpEntryPtr switchEntry);
  ~PipPbpVisualizationController();
  PipPbpVisualizationController(const PipPbpVisualizationController&) = delete;
  PipPbpVisualizationController& operator=(const PipPbpVisualizationController&) = delete;

  // Changes only when one of the shown values does.
  [[nodiscard]] const PipPbpValues& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const PipPbpValues&)> listener) {
    return state_.subscribe(std::move(listener));
  }
  [[nodiscard]] const VcpEntryPtr& switchEntry() const { return switchEntry_; }
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  // A new record of the same monitor (a later enumeration): its size and HDR state may have
  // changed, and it is the record the main input is read through from now on.
  void setMonitor(Monitor monitor);

  // Swapping needs a display switch and two pictures on screen.
  [[nodiscard]] bool canSwap() const;
  // Sends the switch's first option, then empties the whole cache once the monitor has
  // swapped, so every view reads its values again. Does nothing when it cannot swap.
  void swap();

  // Ends the diagram: the queued main input read is withdrawn and, on the next turn of the
  // loop, an entry still loading is removed. Later calls do nothing; runs on destruction.
  void dispose();

 private:
  void follow(int code, std::optional<int> PipPbpValues::*field);
  void ensureMainInput();

  EventLoop& loop_;
  std::shared_ptr<VcpCacheController> cache_;
  std::shared_ptr<VcpService> service_;
  Monitor monitor_;
  VcpEntryPtr switchEntry_;
  std::unique_ptr<VcpReadScheduler> reads_;
  std::vector<Subscription> watches_;
  Observable<PipPbpValues> state_;
  bool disposed_ = false;
};

}  // namespace dravolin
