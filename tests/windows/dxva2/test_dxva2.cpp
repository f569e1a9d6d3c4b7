// The monitor configuration calls of dxva2.dll, answered by simulated monitors.
//
// Which monitors: without DRAVOLIN_TEST_DXVA2_FLEET, the KRE27FWM of the built-in fleet stands
// behind every display handle (HMONITOR). With it, the named fleet file decides: a display
// handle's physical monitors are the fleet's monitors on the fleet display that overlaps the
// handle's desktop rectangle most, in fleet order. With DRAVOLIN_TEST_DXVA2_LOG every
// SetVCPFeature that reaches a monitor is appended to that file as "MODEL 0xCODE=VALUE" and every
// answered read as "MODEL 0xCODE -> VALUE", so a test can see what another process wrote and read.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/sim/default_simulated_fleet.h"
#include "platform/sim/simulated_fleet.h"
#include "platform/sim/simulated_fleet_file.h"
#include "simulated/simulated_physical_monitor_api.h"

namespace {

using namespace dravolin;

// The layout dxva2 fills: a handle and a 128-unit description.
struct PhysicalMonitorRecord {
  HANDLE handle;
  WCHAR description[128];
};

class TestMonitors {
 public:
  TestMonitors() {
    const char* fleetFile = std::getenv("DRAVOLIN_TEST_DXVA2_FLEET");
    SimulatedFleetConfig config;
    if (fleetFile != nullptr && *fleetFile != '\0') {
      auto loaded = loadSimulatedFleetFile(fleetFile);
      if (!loaded.ok()) {
        std::fprintf(stderr, "test dxva2.dll: %s\n", loaded.error().message.c_str());
        std::abort();
      }
      config = std::move(loaded.value());
    } else {
      config.displays = {defaultSimulatedFleetConfig().displays.front()};  // the KRE27FWM
      everyHandle_ = true;
    }
    fleet_ = std::make_shared<SimulatedFleet>(std::move(config));
    api_ = std::make_shared<SimulatedPhysicalMonitorApi>(fleet_);
    if (const char* log = std::getenv("DRAVOLIN_TEST_DXVA2_LOG")) logFile_ = log;
  }

  // The simulated display behind a display handle, or 0.
  DisplayHandle displayFor(HMONITOR monitor) {
    if (everyHandle_) return api_->displays().empty() ? 0 : api_->displays().front().handle;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return 0;
    return api_->monitorFromRect({info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom});
  }

  SimulatedPhysicalMonitorApi& api() { return *api_; }

  // The fleet members showing `display`, in fleet order.
  std::vector<const SimulatedFleetMember*> membersOf(DisplayHandle display) const {
    std::vector<const SimulatedFleetMember*> members;
    for (const auto& candidate : api_->displays()) {
      if (candidate.handle != display) continue;
      for (const auto& member : fleet_->members()) {
        const auto rect = desktopRectOf(fleet_->displayOf(member));
        const bool same = rect.left == candidate.rect.left && rect.top == candidate.rect.top &&
                          rect.right == candidate.rect.right && rect.bottom == candidate.rect.bottom;
        if (same && !member.monitor->isVanished()) members.push_back(&member);
      }
    }
    return members;
  }

  void opened(PhysicalMonitorHandle handle, const SimulatedFleetMember& member) {
    const std::lock_guard lock(mutex_);
    models_[handle] = member.monitor->config().model;
  }

  void logWrite(PhysicalMonitorHandle handle, BYTE code, DWORD value) { log(handle, code, "=", value); }
  void logRead(PhysicalMonitorHandle handle, BYTE code, DWORD value) { log(handle, code, " -> ", value); }

 private:
  void log(PhysicalMonitorHandle handle, BYTE code, const char* separator, DWORD value) {
    if (logFile_.empty()) return;
    const std::lock_guard lock(mutex_);
    if (FILE* file = std::fopen(logFile_.c_str(), "ab")) {  // binary: plain LF line ends
      std::fprintf(file, "%s 0x%02X%s%lu\n", models_[handle].c_str(), code, separator, static_cast<unsigned long>(value));
      std::fclose(file);
    }
  }

  std::shared_ptr<SimulatedFleet> fleet_;
  std::shared_ptr<SimulatedPhysicalMonitorApi> api_;
  bool everyHandle_ = false;
  std::string logFile_;
  std::mutex mutex_;
  std::map<PhysicalMonitorHandle, std::string> models_;
};

// Built on the first call, never in DllMain.
TestMonitors& monitors() {
  static TestMonitors instance;
  return instance;
}

PhysicalMonitorHandle handleValue(HANDLE handle) { return reinterpret_cast<PhysicalMonitorHandle>(handle); }

}  // namespace

extern "C" {

BOOL WINAPI testGetNumberOfPhysicalMonitorsFromHMONITOR(HMONITOR monitor, DWORD* count) {
  std::uint32_t found = 0;
  if (count == nullptr || !monitors().api().numberOfPhysicalMonitors(monitors().displayFor(monitor), found)) return FALSE;
  *count = found;
  return TRUE;
}

BOOL WINAPI testGetPhysicalMonitorsFromHMONITOR(HMONITOR monitor, DWORD arraySize, PhysicalMonitorRecord* array) {
  if (array == nullptr) return FALSE;
  const auto display = monitors().displayFor(monitor);
  std::vector<PhysicalMonitorHandle> handles(arraySize, 0);
  if (!monitors().api().physicalMonitors(display, handles)) return FALSE;
  const auto members = monitors().membersOf(display);
  for (DWORD i = 0; i < arraySize; ++i) {
    array[i] = PhysicalMonitorRecord{};
    array[i].handle = reinterpret_cast<HANDLE>(handles[i]);
    if (i >= members.size()) continue;
    const auto& description = members[i]->monitor->config().description;
    for (std::size_t k = 0; k < description.size() && k + 1 < std::size(array[i].description); ++k) {
      array[i].description[k] = static_cast<WCHAR>(static_cast<unsigned char>(description[k]));  // ASCII
    }
    if (handles[i] != 0) monitors().opened(handles[i], *members[i]);
  }
  return TRUE;
}

BOOL WINAPI testDestroyPhysicalMonitor(HANDLE handle) {
  monitors().api().destroyPhysicalMonitor(handleValue(handle));
  return TRUE;
}

BOOL WINAPI testGetVCPFeatureAndVCPFeatureReply(HANDLE handle, BYTE code, DWORD* type, DWORD* current, DWORD* maximum) {
  std::uint32_t value = 0;
  std::uint32_t max = 0;
  if (!monitors().api().getVcpFeatureAndReply(handleValue(handle), code, value, max)) return FALSE;
  if (type != nullptr) *type = 1;  // MC_SET_PARAMETER
  if (current != nullptr) *current = value;
  if (maximum != nullptr) *maximum = max;
  monitors().logRead(handleValue(handle), code, value);
  return TRUE;
}

BOOL WINAPI testSetVCPFeature(HANDLE handle, BYTE code, DWORD value) {
  if (!monitors().api().setVcpFeature(handleValue(handle), code, value)) return FALSE;
  monitors().logWrite(handleValue(handle), code, value);
  return TRUE;
}

// For the tests: physical monitor handles opened and not yet destroyed.
DWORD WINAPI testOpenPhysicalMonitors() { return static_cast<DWORD>(monitors().api().openHandleCount()); }

}  // extern "C"
