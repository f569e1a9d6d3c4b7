#include "platform/sim/simulated_fleet_validation.h"

#include <algorithm>
#include <chrono>

namespace dravolin {
namespace {

constexpr std::size_t kMaxNameLength = 13;
constexpr std::chrono::milliseconds kMaxDelay{60'000};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string displayPath(std::size_t display) { return "displays[" + std::to_string(display) + "]"; }

std::string monitorPath(std::size_t display, std::size_t monitor, const SimulatedMonitorConfig& config) {
  std::string path = displayPath(display) + ".monitors[" + std::to_string(monitor) + "]";
  if (!config.model.empty()) path += " (" + config.model + ")";
  return path;
}

bool overlaps(const SimulatedDisplayConfig& a, const SimulatedDisplayConfig& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool sameRectangle(const SimulatedDisplayConfig& a, const SimulatedDisplayConfig& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::optional<std::string> monitorError(const SimulatedMonitorConfig& monitor) {
  if (monitor.edid) {
    if (monitor.model.empty() || monitor.model.size() > kMaxNameLength) {
      return "model must be 1 to 13 characters (the EDID display name), got " + quoted(monitor.model);
    }
    if (!std::all_of(monitor.model.begin(), monitor.model.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
      return "model must be printable ASCII, got " + quoted(monitor.model);
    }
    if (monitor.manufacturerId.size() != 3 ||
        !std::all_of(monitor.manufacturerId.begin(), monitor.manufacturerId.end(),
                     [](char c) { return c >= 'A' && c <= 'Z'; })) {
      return "manufacturerId must be three letters A-Z, got " + quoted(monitor.manufacturerId);
    }
  }
  const auto& latency = monitor.latency;
  if (latency.read < std::chrono::milliseconds::zero() || latency.read > kMaxDelay) {
    return "latency.readMs must be 0 to 60000, got " + std::to_string(latency.read.count());
  }
  if (latency.write < std::chrono::milliseconds::zero() || latency.write > kMaxDelay) {
    return "latency.writeMs must be 0 to 60000, got " + std::to_string(latency.write.count());
  }
  const auto& faults = monitor.faults;
  if (!(faults.readFailureProbability >= 0 && faults.readFailureProbability <= 1)) {
    return "faults.readFailureProbability must be 0 to 1, got " + std::to_string(faults.readFailureProbability);
  }
  if (faults.hangFor && (*faults.hangFor < std::chrono::milliseconds::zero() || *faults.hangFor > kMaxDelay)) {
    return "faults.hangMs must be 0 to 60000, got " + std::to_string(faults.hangFor->count());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> simulatedFleetError(const SimulatedFleetConfig& config) {
  if (config.displays.empty()) return "displays: a fleet needs at least one display";
  std::optional<std::size_t> primary;
  for (std::size_t d = 0; d < config.displays.size(); ++d) {
    const auto& display = config.displays[d];
    const auto path = displayPath(d);
    if (display.width <= 0 || display.height <= 0) {
      return path + ".size: width and height must be positive, got " + std::to_string(display.width) + "x" +
             std::to_string(display.height);
    }
    if (display.refreshRate == 0) return path + ".refreshRate: must be positive";
    if (display.primary) {
      if (primary) return path + ".primary: only one display can be primary, and " + displayPath(*primary) + " is";
      primary = d;
    }
    for (std::size_t other = 0; other < d; ++other) {
      const auto& earlier = config.displays[other];
      if (overlaps(display, earlier) && !sameRectangle(display, earlier)) {
        return path + ": overlaps " + displayPath(other) + " (displays share a rectangle exactly or not at all)";
      }
    }
    if (display.monitors.empty()) return path + ".monitors: a display needs at least one monitor";
    for (std::size_t m = 0; m < display.monitors.size(); ++m) {
      if (auto error = monitorError(display.monitors[m])) return monitorPath(d, m, display.monitors[m]) + ": " + *error;
    }
  }
  return std::nullopt;
}

}  // namespace dravolin
