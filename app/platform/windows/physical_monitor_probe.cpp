#include "platform/windows/physical_monitor_probe.h"

#include <cmath>

namespace dravolin {
namespace {

constexpr int kOpenAttempts = 2;

// std::lround rounds halves away from zero, as the display lookup requires.
long roundedEdge(double value) { return std::lround(value); }

}  // namespace

std::string desktopRectKey(PointF position, SizeF size) {
  const long left = roundedEdge(position.x);
  const long top = roundedEdge(position.y);
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + roundedEdge(size.width)) + "," +
         std::to_string(top + roundedEdge(size.height));
}

std::string desktopRectKey(const DesktopRect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

bool tryReadVcpSync(PhysicalMonitorApi& api, PhysicalMonitorHandle handle) {
  std::uint32_t current = 0;
  std::uint32_t maximum = 0;
  return api.getVcpFeatureAndReply(handle, kVcpVersionCode, current, maximum);
}

std::vector<bool> probeGroupSync(PhysicalMonitorApi& api, DisplayHandle display, std::size_t groupSize,
                                 const DdcCiProbePacing& pacing) {
  const auto started = pacing.now();
  std::vector<bool> result(groupSize, false);
  if (display == 0) return result;
  std::uint32_t count = 0;
  if (!api.numberOfPhysicalMonitors(display, count) || count == 0) return result;

  std::vector<PhysicalMonitorHandle> handles(count, 0);
  const auto destroyAll = [&] {
    for (auto& handle : handles) {
      if (handle != 0) api.destroyPhysicalMonitor(handle);
      handle = 0;
    }
  };
  bool anyHandle = false;
  for (int attempt = 0; attempt < kOpenAttempts && !anyHandle; ++attempt) {
    destroyAll();
    if (!api.physicalMonitors(display, handles)) {
      destroyAll();  // a failing call may still have opened some
      return result;
    }
    for (const auto handle : handles) anyHandle = anyHandle || handle != 0;
  }
  if (anyHandle) {
    for (std::size_t i = 0; i < groupSize && i < handles.size(); ++i) {
      if (handles[i] == 0) continue;
      const auto handle = handles[i];
      result[i] = probeWithRetriesSync([&api, handle] { return tryReadVcpSync(api, handle); }, pacing,
                                       ddcCiProbeDeadline(started, i));
    }
  }
  destroyAll();
  return result;
}

}  // namespace dravolin
