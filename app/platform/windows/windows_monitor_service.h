#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/loop/event_loop.h"
#include "features/monitors/services/monitor_service.h"
#include "platform/windows/win32_api.h"
#include "platform/windows/win_allocator.h"

namespace dravolin {

class PhysicalMonitorApi;

// A display source attached to the desktop.
struct DisplayAdapter {
  std::string deviceName;   // \\.\DISPLAY1 ...
  std::string description;
  bool primary = false;
};

// A display source's current mode.
struct DisplayMode {
  PointF position;
  SizeF size;
  double refreshRate = 0;
};

// A monitor device shown by a display source.
struct ChildMonitor {
  std::string interfacePath;
  std::string description;
};

// The monitors Windows shows: display sources and their monitors with the current modes, EDID
// from the registry, cloned desktops, DDC/CI from a probe of each group of cloned monitors on
// a worker thread, and HDR from the display configuration. Everything but the probe runs on
// the loop thread, which it blocks for the Windows calls. Problems with one display give
// default field values; only a failed native allocation fails the enumeration.
class WindowsMonitorService final : public MonitorService {
 public:
  WindowsMonitorService(EventLoop& loop, std::shared_ptr<Win32Api> win32);
  ~WindowsMonitorService() override;
  WindowsMonitorService(const WindowsMonitorService&) = delete;
  WindowsMonitorService& operator=(const WindowsMonitorService&) = delete;

  Future<std::vector<Monitor>> enumerateMonitors() override;

  // The steps of an enumeration.
  std::vector<DisplayAdapter> enumerateActiveAdapters();
  std::optional<DisplayMode> readCurrentSettings(std::string_view adapterName);
  std::vector<ChildMonitor> enumerateChildMonitors(std::string_view adapterName);
  std::optional<std::vector<std::uint8_t>> readEdidBytesFromDeviceId(std::string_view interfacePath);
  std::optional<std::vector<std::uint8_t>> readEdidBytesFromRegistry(std::string_view keyPath);
  // Rectangle key (see desktopRectKey) → display handle (HMONITOR).
  std::map<std::string, Win32Handle> enumerateHMonitorsByRect();

 private:
  struct Enumeration;
  struct Probe;

  Monitor entryFor(const DisplayAdapter& adapter, const DisplayMode& mode, const ChildMonitor& child);
  void probeDdcCi(const std::shared_ptr<Enumeration>& run, std::size_t group);
  void finish(const std::shared_ptr<Enumeration>& run);

  EventLoop& loop_;
  std::shared_ptr<Win32Api> win32_;
  WinAllocator allocator_;
  std::shared_ptr<PhysicalMonitorApi> physicalMonitors_;
  // Probes waiting for their worker, by id; dropping one drops its late answer.
  std::map<std::uint64_t, std::unique_ptr<Probe>> probes_;
  std::uint64_t nextProbe_ = 0;
  // Continuations hold this weakly: one that runs after the service is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace dravolin
