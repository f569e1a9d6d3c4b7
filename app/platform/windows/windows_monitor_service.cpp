#include "platform/windows/windows_monitor_service.h"

#include <algorithm>
#include <mutex>

#include "features/monitors/edid/edid_data.h"
#include "features/monitors/grouping/duplicate_groups.h"
#include "features/monitors/model/manufacturer_table.h"
#include "platform/windows/dxva2_physical_monitor_api.h"
#include "platform/windows/edid_registry_key.h"
#include "platform/windows/hdr_status.h"
#include "platform/windows/physical_monitor_probe.h"
#include "platform/windows/utf16_strings.h"

namespace dravolin {
namespace {

constexpr std::size_t kShortestEdid = 128;

// Passes a probe worker's calls on, turning a failed allocation into a failed call and
// keeping its text, so the loop side can fail the enumeration with it once the probe is in.
class ProbeAllocationFailures final : public PhysicalMonitorApi {
 public:
  explicit ProbeAllocationFailures(std::shared_ptr<PhysicalMonitorApi> inner) : inner_(std::move(inner)) {}

  [[nodiscard]] std::optional<std::string> failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
  }

  DisplayHandle monitorFromRect(const DesktopRect& rect) override { return inner_->monitorFromRect(rect); }
  bool numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) override {
    return inner_->numberOfPhysicalMonitors(display, count);
  }
  bool physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) override {
    try {
      return inner_->physicalMonitors(display, handles);
    } catch (const HeapAllocError& error) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = error.what();
      return false;
    }
  }
  void destroyPhysicalMonitor(PhysicalMonitorHandle handle) override { inner_->destroyPhysicalMonitor(handle); }
  bool getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t& current,
                             std::uint32_t& maximum) override {
    return inner_->getVcpFeatureAndReply(handle, code, current, maximum);
  }
  bool setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) override {
    return inner_->setVcpFeature(handle, code, value);
  }

 private:
  std::shared_ptr<PhysicalMonitorApi> inner_;
  mutable std::mutex mutex_;
  std::optional<std::string> failure_;
};

// Closes a registry key on every path out of the function that opened it.
class OpenRegistryKey {
 public:
  OpenRegistryKey(Win32Api& win32, Win32Handle key) : win32_(win32), key_(key) {}
  OpenRegistryKey(const OpenRegistryKey&) = delete;
  OpenRegistryKey& operator=(const OpenRegistryKey&) = delete;
  ~OpenRegistryKey() { win32_.regCloseKey(key_); }

 private:
  Win32Api& win32_;
  Win32Handle key_;
};

std::int32_t recordMonitor(Win32Handle monitor, Win32Handle /*dc*/, Win32Rect* rect, std::intptr_t data) {
  auto& byRect = *reinterpret_cast<std::map<std::string, Win32Handle>*>(data);
  byRect[desktopRectKey(DesktopRect{rect->left, rect->top, rect->right, rect->bottom})] = monitor;
  return 1;
}

}  // namespace

struct WindowsMonitorService::Enumeration {
  explicit Enumeration(EventLoop& loop) : promise(loop) {}

  Promise<std::vector<Monitor>> promise;
  std::vector<Monitor> monitors;                // enumeration order
  std::vector<bool> primarySource;              // per monitor
  std::vector<std::vector<std::size_t>> groups;  // duplicate sets, as monitor indexes
  std::map<std::string, Win32Handle> displays;  // rectangle key → HMONITOR
};

struct WindowsMonitorService::Probe {
  Probe(EventLoop& loop, std::shared_ptr<ProbeAllocationFailures> api) : failures(std::move(api)), prober(loop) {}

  std::shared_ptr<ProbeAllocationFailures> failures;
  DdcCiProber prober;
};

WindowsMonitorService::WindowsMonitorService(EventLoop& loop, std::shared_ptr<Win32Api> win32)
    : loop_(loop),
      win32_(std::move(win32)),
      allocator_(*win32_),
      physicalMonitors_(std::make_shared<Dxva2PhysicalMonitorApi>(win32_)) {}

WindowsMonitorService::~WindowsMonitorService() = default;

std::vector<DisplayAdapter> WindowsMonitorService::enumerateActiveAdapters() {
  std::vector<DisplayAdapter> adapters;
  WinBuffer<DisplayDeviceW> device(allocator_, 1);
  for (std::uint32_t i = 0;; ++i) {
    device[0].cb = sizeof(DisplayDeviceW);
    if (win32_->enumDisplayDevices(nullptr, i, device.data(), 0) == 0) break;
    if ((device[0].stateFlags & kDisplayDeviceAttachedToDesktop) == 0) continue;
    adapters.push_back(DisplayAdapter{wcharArrayToString(device[0].deviceName), wcharArrayToString(device[0].deviceString),
                                      (device[0].stateFlags & kDisplayDevicePrimaryDevice) != 0});
  }
  return adapters;
}

std::optional<DisplayMode> WindowsMonitorService::readCurrentSettings(std::string_view adapterName) {
  const auto name = stringToWchar(allocator_, adapterName);
  WinBuffer<DevModeW> mode(allocator_, 1);
  mode[0].size = sizeof(DevModeW);
  if (win32_->enumDisplaySettings(name.data(), kEnumCurrentSettings, mode.data()) == 0) return std::nullopt;
  return DisplayMode{PointF{static_cast<double>(mode[0].position.x), static_cast<double>(mode[0].position.y)},
                     SizeF{static_cast<double>(mode[0].pelsWidth), static_cast<double>(mode[0].pelsHeight)},
                     static_cast<double>(mode[0].displayFrequency)};
}

std::vector<ChildMonitor> WindowsMonitorService::enumerateChildMonitors(std::string_view adapterName) {
  std::vector<ChildMonitor> children;
  const auto name = stringToWchar(allocator_, adapterName);
  WinBuffer<DisplayDeviceW> device(allocator_, 1);
  for (std::uint32_t i = 0;; ++i) {
    device[0].cb = sizeof(DisplayDeviceW);
    if (win32_->enumDisplayDevices(name.data(), i, device.data(), kEddGetDeviceInterfaceName) == 0) break;
    if ((device[0].stateFlags & (kDisplayDeviceActive | kDisplayDeviceAttached)) == 0) continue;
    // With EDD_GET_DEVICE_INTERFACE_NAME the device id is the monitor's interface path.
    children.push_back(ChildMonitor{wcharArrayToString(device[0].deviceId), wcharArrayToString(device[0].deviceString)});
  }
  return children;
}

std::optional<std::vector<std::uint8_t>> WindowsMonitorService::readEdidBytesFromDeviceId(std::string_view interfacePath) {
  const auto key = edidRegistryKeyFromDeviceId(interfacePath);
  if (!key) return std::nullopt;
  return readEdidBytesFromRegistry(*key);
}

std::optional<std::vector<std::uint8_t>> WindowsMonitorService::readEdidBytesFromRegistry(std::string_view keyPath) {
  const auto subKey = stringToWchar(allocator_, keyPath);
  Win32Handle key = 0;
  if (win32_->regOpenKeyEx(kHkeyLocalMachine, subKey.data(), 0, kKeyRead, &key) != 0) return std::nullopt;
  const OpenRegistryKey open(*win32_, key);
  const auto valueName = stringToWchar(allocator_, "EDID");
  // A missing value reports no size, so the size alone decides.
  std::uint32_t size = 0;
  win32_->regQueryValueEx(key, valueName.data(), nullptr, nullptr, nullptr, &size);
  if (size < kShortestEdid) return std::nullopt;
  WinBuffer<std::uint8_t> bytes(allocator_, size);
  if (win32_->regQueryValueEx(key, valueName.data(), nullptr, nullptr, bytes.data(), &size) != 0) return std::nullopt;
  // The base block and any extension blocks.
  return std::vector<std::uint8_t>(bytes.data(), bytes.data() + std::min<std::size_t>(size, bytes.size()));
}

std::map<std::string, Win32Handle> WindowsMonitorService::enumerateHMonitorsByRect() {
  std::map<std::string, Win32Handle> byRect;
  win32_->enumDisplayMonitors(0, nullptr, recordMonitor, reinterpret_cast<std::intptr_t>(&byRect));
  return byRect;
}

Monitor WindowsMonitorService::entryFor(const DisplayAdapter& adapter, const DisplayMode& mode, const ChildMonitor& child) {
  const auto bytes = readEdidBytesFromDeviceId(child.interfacePath);
  const auto edid = bytes ? EdidData::parse(*bytes) : std::nullopt;
  const auto edidName = edid ? edid->monitorName() : std::nullopt;

  Monitor monitor;
  monitor.id = child.interfacePath;
  monitor.name = edidName && !edidName->empty()  ? *edidName
                 : !child.description.empty() ? child.description
                                              : adapter.deviceName;
  monitor.manufacturerId = edid ? edid->manufacturerId : "";
  monitor.serialNumber = edid ? edid->serialText() : "";
  monitor.manufacturer = manufacturerNameFromPnpId(monitor.manufacturerId);
  monitor.position = mode.position;  // every monitor of a source shows the source's mode
  monitor.size = mode.size;
  monitor.refreshRate = mode.refreshRate;
  return monitor;
}

Future<std::vector<Monitor>> WindowsMonitorService::enumerateMonitors() {
  auto run = std::make_shared<Enumeration>(loop_);
  try {
    for (const auto& adapter : enumerateActiveAdapters()) {
      const auto mode = readCurrentSettings(adapter.deviceName);
      if (!mode) continue;
      for (const auto& child : enumerateChildMonitors(adapter.deviceName)) {
        run->monitors.push_back(entryFor(adapter, *mode, child));
        run->primarySource.push_back(adapter.primary);
      }
    }
    if (run->monitors.empty()) return Future<std::vector<Monitor>>::ready(loop_, {});
    run->groups = groupDuplicateMonitors(run->monitors);
    run->displays = enumerateHMonitorsByRect();
  } catch (const std::exception& error) {
    return Future<std::vector<Monitor>>::failed(loop_, Error::failure(error.what()));
  }
  probeDdcCi(run, 0);
  return run->promise.future();
}

// Probes group `group`, then the next: one probe worker at a time.
void WindowsMonitorService::probeDdcCi(const std::shared_ptr<Enumeration>& run, std::size_t group) {
  if (group == run->groups.size()) {
    finish(run);
    return;
  }
  const auto& members = run->groups[group];
  const auto& first = run->monitors[members.front()];
  const auto found = run->displays.find(desktopRectKey(first.position, first.size));
  if (found == run->displays.end() || found->second == 0) {
    probeDdcCi(run, group + 1);  // no display handle: the group keeps DDC/CI false
    return;
  }
  const auto id = nextProbe_++;
  auto& probe =
      *probes_.emplace(id, std::make_unique<Probe>(loop_, std::make_shared<ProbeAllocationFailures>(physicalMonitors_)))
           .first->second;
  probe.prober
      .probeGroup(members.size(), [api = probe.failures, display = found->second, size = members.size()] {
        return probeGroupSync(*api, display, size);
      })
      .then([this, alive = std::weak_ptr<int>(alive_), run, group, id](const std::vector<bool>& flags) {
        if (alive.expired()) return;
        const auto done = probes_.find(id);
        const auto failure = done->second->failures->failure();
        probes_.erase(done);
        if (failure) {
          run->promise.reject(Error::failure(*failure));
          return;
        }
        const auto& indexes = run->groups[group];
        for (std::size_t i = 0; i < indexes.size() && i < flags.size(); ++i) {
          run->monitors[indexes[i]].ddcCiSupported = flags[i];
        }
        probeDdcCi(run, group + 1);
      });
}

void WindowsMonitorService::finish(const std::shared_ptr<Enumeration>& run) {
  HdrStatusMap hdr;
  try {
    hdr = withLowerCaseKeys(queryHdrStatusForActiveMonitors(*win32_, allocator_));
  } catch (const std::exception& error) {
    run->promise.reject(Error::failure(error.what()));
    return;
  }
  bool primarySeen = false;
  for (std::size_t i = 0; i < run->monitors.size(); ++i) {
    auto& monitor = run->monitors[i];
    monitor.isPrimary = run->primarySource[i] && !primarySeen;
    primarySeen = primarySeen || monitor.isPrimary;
    const auto status = hdr.find(lowerCaseDevicePath(monitor.id));
    monitor.hdrEnabled = status != hdr.end() && status->second.advancedColorEnabled;
  }
  run->promise.resolve(std::move(run->monitors));
}

}  // namespace dravolin
