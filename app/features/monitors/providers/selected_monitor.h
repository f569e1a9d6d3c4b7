#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/providers/selected_monitor_id_controller.h"

namespace dravolin {

// The monitor a selection rule picks from `monitors`: the one with `selectedId`, else the
// first primary, else the first; null for an empty list.
const Monitor* resolveSelectedMonitor(const std::vector<Monitor>& monitors,
                                      const std::optional<std::string>& selectedId);

// The selected monitor, derived from the monitor list and the selected id; none while the
// list is loading, failed or empty. It points into the current list and shares its
// ownership, so every new list yields a new value even for the same monitor.
class SelectedMonitor {
 public:
  SelectedMonitor(MonitorsController& monitors, SelectedMonitorIdController& selectedId);

  [[nodiscard]] const std::shared_ptr<const Monitor>& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::shared_ptr<const Monitor>&)> listener) {
    return state_.subscribe(std::move(listener));
  }

 private:
  void recompute();

  MonitorsController& monitors_;
  SelectedMonitorIdController& selectedId_;
  Observable<std::shared_ptr<const Monitor>> state_;
  Subscription monitorsSubscription_;
  Subscription selectedIdSubscription_;
};

inline const Provider<SelectedMonitor> selectedMonitorProvider{
    "selectedMonitorProvider", [](ProviderContainer& container) {
      auto& monitors = container.read(monitorsProvider);
      return std::make_shared<SelectedMonitor>(monitors, container.read(selectedMonitorIdProvider));
    }};

}  // namespace dravolin
