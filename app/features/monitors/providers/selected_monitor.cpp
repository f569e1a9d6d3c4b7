#include "features/monitors/providers/selected_monitor.h"

#include <algorithm>

namespace dravolin {

const Monitor* resolveSelectedMonitor(const std::vector<Monitor>& monitors,
                                      const std::optional<std::string>& selectedId) {
  if (monitors.empty()) return nullptr;
  if (selectedId) {
    auto chosen = std::find_if(monitors.begin(), monitors.end(),
                               [&selectedId](const Monitor& monitor) { return monitor.id == *selectedId; });
    if (chosen != monitors.end()) return &*chosen;
  }
  auto primary =
      std::find_if(monitors.begin(), monitors.end(), [](const Monitor& monitor) { return monitor.isPrimary; });
  return primary != monitors.end() ? &*primary : &monitors.front();
}

SelectedMonitor::SelectedMonitor(MonitorsController& monitors, SelectedMonitorIdController& selectedId)
    : monitors_(monitors), selectedId_(selectedId) {
  recompute();
  monitorsSubscription_ = monitors_.subscribe([this](const MonitorsState&) { recompute(); });
  selectedIdSubscription_ = selectedId_.subscribe([this](const std::optional<std::string>&) { recompute(); });
}

void SelectedMonitor::recompute() {
  const auto& list = monitors_.state().sharedValue();
  const Monitor* chosen = list ? resolveSelectedMonitor(*list, selectedId_.state()) : nullptr;
  // Shares the list's ownership, so the record stays valid for as long as anyone holds it.
  state_.set(chosen ? std::shared_ptr<const Monitor>(list, chosen) : nullptr);
}

}  // namespace dravolin
