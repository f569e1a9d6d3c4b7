#include "op_addressing.h"

#include <cstdlib>
#include <stdexcept>

namespace dravolin::stress {

OpAddressing::OpAddressing(std::vector<Monitor> monitors) : monitors_(std::move(monitors)) {
  for (const auto& monitor : monitors_) {
    if (monitor.size.width < 2 * (kReach + 1) || monitor.size.height < 2 * (kReach + 1)) {
      throw std::invalid_argument("monitor too small to address operations: " + monitor.name);
    }
    centres_.push_back(monitorCoordOf(monitor));
  }
}

Monitor OpAddressing::monitorFor(std::size_t monitor, std::uint64_t op) const {
  if (op >= kCapacity) throw std::out_of_range("too many operations to address");
  auto record = monitors_.at(monitor);
  record.position.x += static_cast<double>(static_cast<int>(op % kSpan) - kReach);
  record.position.y += static_cast<double>(static_cast<int>(op / kSpan) - kReach);
  return record;
}

std::optional<OpAddressing::Target> OpAddressing::decode(const Monitor& record) const {
  const auto coord = monitorCoordOf(record);
  for (std::size_t i = 0; i < centres_.size(); ++i) {
    const auto& centre = centres_[i];
    const int dx = coord.x - centre.x;
    const int dy = coord.y - centre.y;
    if (coord.index != centre.index || std::abs(dx) > kReach || std::abs(dy) > kReach) continue;
    return Target{static_cast<std::uint64_t>(dy + kReach) * kSpan + static_cast<std::uint64_t>(dx + kReach), i};
  }
  return std::nullopt;
}

}  // namespace dravolin::stress
