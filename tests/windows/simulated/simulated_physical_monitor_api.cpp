#include "simulated/simulated_physical_monitor_api.h"

#include <algorithm>

namespace dravolin {
namespace {

constexpr DisplayHandle kFirstDisplayHandle = 0x10010;
constexpr DisplayHandle kDisplayHandleStep = 0x10;

bool sameRect(const DesktopRect& a, const DesktopRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::int64_t overlapArea(const DesktopRect& a, const DesktopRect& b) {
  const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

bool contains(const DesktopRect& rect, std::int32_t x, std::int32_t y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

DesktopRect desktopRectOf(const SimulatedDisplayConfig& display) {
  return DesktopRect{display.x, display.y, display.x + display.width, display.y + display.height};
}

SimulatedPhysicalMonitorApi::SimulatedPhysicalMonitorApi(std::shared_ptr<const SimulatedFleet> fleet)
    : fleet_(std::move(fleet)) {
  const auto& members = fleet_->members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto rect = desktopRectOf(fleet_->displayOf(members[i]));
    auto found = std::find_if(rectangles_.begin(), rectangles_.end(),
                              [&](const Rectangle& rectangle) { return sameRect(rectangle.rect, rect); });
    if (found == rectangles_.end()) {
      const auto handle = kFirstDisplayHandle + kDisplayHandleStep * rectangles_.size();
      rectangles_.push_back(Rectangle{handle, rect, {}});
      found = std::prev(rectangles_.end());
    }
    found->members.push_back(i);
  }
}

std::vector<std::size_t> SimulatedPhysicalMonitorApi::presentMembers(const Rectangle& rectangle) const {
  std::vector<std::size_t> present;
  for (const auto member : rectangle.members) {
    if (!fleet_->monitor(member).isVanished()) present.push_back(member);
  }
  return present;
}

const SimulatedPhysicalMonitorApi::Rectangle* SimulatedPhysicalMonitorApi::findDisplay(DisplayHandle display) const {
  for (const auto& rectangle : rectangles_) {
    if (rectangle.handle == display && !presentMembers(rectangle).empty()) return &rectangle;
  }
  return nullptr;
}

DisplayHandle SimulatedPhysicalMonitorApi::monitorFromRect(const DesktopRect& rect) {
  const bool point = rect.right <= rect.left || rect.bottom <= rect.top;
  DisplayHandle best = 0;
  std::int64_t bestArea = 0;
  for (const auto& rectangle : rectangles_) {
    if (presentMembers(rectangle).empty()) continue;
    if (point) {
      if (contains(rectangle.rect, rect.left, rect.top)) return rectangle.handle;
      continue;
    }
    if (const auto area = overlapArea(rectangle.rect, rect); area > bestArea) {
      bestArea = area;
      best = rectangle.handle;
    }
  }
  return best;
}

bool SimulatedPhysicalMonitorApi::numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) {
  const auto* rectangle = findDisplay(display);
  if (rectangle == nullptr) return false;
  count = static_cast<std::uint32_t>(presentMembers(*rectangle).size());
  return true;
}

bool SimulatedPhysicalMonitorApi::physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) {
  const auto* rectangle = findDisplay(display);
  if (rectangle == nullptr) return false;
  const auto present = presentMembers(*rectangle);
  if (handles.size() < present.size()) return false;
  std::fill(handles.begin(), handles.end(), PhysicalMonitorHandle{0});
  const std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < present.size(); ++i) {
    // A driver that has not finished waking the monitor gives a null handle.
    if (fleet_->monitor(present[i]).consumeNullHandleOpen()) continue;
    const auto handle = nextHandle_++;
    open_.emplace(handle, present[i]);
    ++opened_;
    handles[i] = handle;
  }
  return true;
}

void SimulatedPhysicalMonitorApi::destroyPhysicalMonitor(PhysicalMonitorHandle handle) {
  const std::lock_guard lock(mutex_);
  if (open_.erase(handle) == 0) ++invalidDestroys_;
}

std::shared_ptr<SimulatedMonitor> SimulatedPhysicalMonitorApi::monitorOf(PhysicalMonitorHandle handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(handle);
  return found == open_.end() ? nullptr : fleet_->members()[found->second].monitor;
}

bool SimulatedPhysicalMonitorApi::getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code,
                                                        std::uint32_t& current, std::uint32_t& maximum) {
  const auto monitor = monitorOf(handle);
  return monitor && monitor->getVcp(code, current, maximum);
}

bool SimulatedPhysicalMonitorApi::setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) {
  const auto monitor = monitorOf(handle);
  return monitor && monitor->setVcp(code, value);
}

std::vector<SimulatedPhysicalMonitorApi::Display> SimulatedPhysicalMonitorApi::displays() const {
  std::vector<Display> present;
  for (const auto& rectangle : rectangles_) {
    if (!presentMembers(rectangle).empty()) present.push_back(Display{rectangle.handle, rectangle.rect});
  }
  return present;
}

std::size_t SimulatedPhysicalMonitorApi::openHandleCount() const {
  const std::lock_guard lock(mutex_);
  return open_.size();
}

std::uint64_t SimulatedPhysicalMonitorApi::openedHandleCount() const {
  const std::lock_guard lock(mutex_);
  return opened_;
}

std::size_t SimulatedPhysicalMonitorApi::invalidDestroyCount() const {
  const std::lock_guard lock(mutex_);
  return invalidDestroys_;
}

}  // namespace dravolin
