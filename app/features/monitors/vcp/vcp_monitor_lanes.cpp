#include "features/monitors/vcp/vcp_monitor_lanes.h"

namespace dravolin {

VcpMonitorLanes::Ticket VcpMonitorLanes::take(const std::string& monitorId) {
  const std::lock_guard lock(mutex_);
  return Ticket{monitorId, lanes_[monitorId].next++};
}

bool VcpMonitorLanes::waitForTurn(const Ticket& ticket) {
  std::unique_lock lock(mutex_);
  auto& lane = lanes_.at(ticket.monitorId);
  // A number below `serving` was skipped after it was abandoned.
  turnChanged_.wait(lock, [&] {
    return closed_ || ticket.number <= lane.serving || lane.abandoned.contains(ticket.number);
  });
  if (closed_ || ticket.number != lane.serving) return false;
  lane.inCall = true;
  return true;
}

void VcpMonitorLanes::finish(const Ticket& ticket) {
  const std::lock_guard lock(mutex_);
  auto& lane = lanes_.at(ticket.monitorId);
  if (lane.inCall && lane.serving == ticket.number) passOn(lane);
}

void VcpMonitorLanes::abandon(const Ticket& ticket) {
  const std::lock_guard lock(mutex_);
  auto& lane = lanes_.at(ticket.monitorId);
  if (ticket.number < lane.serving) return;  // finished, or skipped already
  if (ticket.number == lane.serving) {
    if (!lane.inCall) passOn(lane);  // its worker had not begun: it never will
    return;
  }
  lane.abandoned.insert(ticket.number);
  turnChanged_.notify_all();
}

void VcpMonitorLanes::close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  turnChanged_.notify_all();
}

std::size_t VcpMonitorLanes::waitingBehindCalls() const {
  const std::lock_guard lock(mutex_);
  std::size_t waiting = 0;
  for (const auto& [id, lane] : lanes_) {
    if (lane.inCall) waiting += static_cast<std::size_t>(lane.next - lane.serving - 1) - lane.abandoned.size();
  }
  return waiting;
}

void VcpMonitorLanes::passOn(Lane& lane) {
  lane.inCall = false;
  ++lane.serving;
  while (lane.abandoned.erase(lane.serving) > 0) ++lane.serving;
  turnChanged_.notify_all();
}

}  // namespace dravolin
