#include "fake_win32.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/windows/utf16_strings.h"

namespace dravolin::testing_windows {
namespace {

constexpr Win32Handle kHeap = 0x4EA9;
constexpr std::int32_t kErrorFileNotFound = 2;
constexpr std::int32_t kErrorGenFailure = 31;
constexpr std::int32_t kErrorInvalidParameter = 87;
constexpr std::int32_t kErrorInsufficientBuffer = 122;
constexpr std::int32_t kErrorMoreData = 234;

template <std::size_t N>
void put(char16_t (&field)[N], const std::string& text) {
  const auto units = utf8ToUtf16(text);
  std::fill(std::begin(field), std::end(field), u'\0');
  std::copy_n(units.begin(), std::min(units.size(), N), field);  // a full field has no terminating 0
}

std::string text(const char16_t* units) {
  std::size_t length = 0;
  while (units[length] != u'\0') ++length;
  return utf16ToUtf8(std::u16string_view(units, length));
}

bool sameLuid(const Luid& a, const Luid& b) { return a.lowPart == b.lowPart && a.highPart == b.highPart; }

bool intersects(const Win32Rect& a, const Win32Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Squared distance between two rectangles (0 when they touch or overlap).
std::int64_t squaredGap(const Win32Rect& a, const Win32Rect& b) {
  const auto gap = [](std::int32_t lowA, std::int32_t highA, std::int32_t lowB, std::int32_t highB) {
    return std::max<std::int64_t>({0, std::int64_t{lowB} - highA, std::int64_t{lowA} - highB});
  };
  const auto dx = gap(a.left, a.right, b.left, b.right);
  const auto dy = gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

}  // namespace

std::size_t FakeWin32::liveAllocations() const {
  const std::lock_guard lock(mutex_);
  return allocations_.size();
}

std::vector<std::size_t> FakeWin32::allocationSizes() const {
  const std::lock_guard lock(mutex_);
  return allocationSizes_;
}

std::size_t FakeWin32::openKeys() const {
  const std::lock_guard lock(mutex_);
  return openKeys_.size();
}

std::size_t FakeWin32::openPhysicalMonitors() const {
  const std::lock_guard lock(mutex_);
  return openPhysical_.size();
}

std::size_t FakeWin32::physicalMonitorOpens() const {
  const std::lock_guard lock(mutex_);
  return physicalOpens_;
}

std::vector<std::uint8_t> FakeWin32::vcpReads(Win32Handle display, std::size_t index) const {
  const std::lock_guard lock(mutex_);
  const auto found = findDisplay(display);
  const auto reads = found ? reads_.find({*found, index}) : reads_.end();
  return reads == reads_.end() ? std::vector<std::uint8_t>{} : reads->second;
}

std::vector<std::pair<std::uint8_t, std::uint32_t>> FakeWin32::vcpWrites(Win32Handle display, std::size_t index) const {
  const std::lock_guard lock(mutex_);
  const auto found = findDisplay(display);
  const auto writes = found ? writes_.find({*found, index}) : writes_.end();
  return writes == writes_.end() ? std::vector<std::pair<std::uint8_t, std::uint32_t>>{} : writes->second;
}

std::vector<FakeWin32::WindowMove> FakeWin32::windowMoves() const {
  const std::lock_guard lock(mutex_);
  return windowMoves_;
}

std::vector<std::string> FakeWin32::misuse() const {
  const std::lock_guard lock(mutex_);
  return misuse_;
}

void FakeWin32::releaseHangs() {
  {
    const std::lock_guard lock(mutex_);
    hangsReleased_ = true;
  }
  hangsChanged_.notify_all();
}

void FakeWin32::noteMisuse(std::string what) { misuse_.push_back(std::move(what)); }

bool FakeWin32::isNativeBuffer(const void* memory, std::size_t bytes) const {
  const auto found = allocations_.find(memory);
  return found != allocations_.end() && found->second >= bytes;
}

const FakeWin32::Adapter* FakeWin32::findAdapter(const char16_t* name) const {
  const auto wanted = text(name);
  for (const auto& adapter : adapters) {
    if (adapter.name == wanted) return &adapter;
  }
  return nullptr;
}

std::optional<std::size_t> FakeWin32::findDisplay(Win32Handle handle) const {
  for (std::size_t i = 0; i < displays.size(); ++i) {
    if (displays[i].handle == handle) return i;
  }
  return std::nullopt;
}

void FakeWin32::requireDxva2() const {
  if (dxva2Missing) throw Win32BindingError("GetNumberOfPhysicalMonitorsFromHMONITOR not found in dxva2.dll");
}

std::int32_t FakeWin32::enumDisplayDevices(const char16_t* device, std::uint32_t index, DisplayDeviceW* displayDevice,
                                           std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  if (displayDevice->cb != sizeof(DisplayDeviceW)) {
    noteMisuse("EnumDisplayDevicesW without cb");
    return 0;
  }
  if (device == nullptr) {
    if (flags != 0) noteMisuse("EnumDisplayDevicesW for adapters with flags");
    if (index >= adapters.size()) return 0;
    const auto& adapter = adapters[index];
    put(displayDevice->deviceName, adapter.name);
    put(displayDevice->deviceString, adapter.description);
    displayDevice->stateFlags = adapter.stateFlags;
    put(displayDevice->deviceId, "PCI\\VEN_1234&DEV_5678");
    return 1;
  }
  const auto* adapter = findAdapter(device);
  if (adapter == nullptr || index >= adapter->children.size()) return 0;
  const auto& child = adapter->children[index];
  put(displayDevice->deviceName, adapter->name + "\\Monitor" + std::to_string(index));
  put(displayDevice->deviceString, child.description);
  displayDevice->stateFlags = child.stateFlags;
  // Without EDD_GET_DEVICE_INTERFACE_NAME Windows gives the hardware id instead.
  put(displayDevice->deviceId, (flags & kEddGetDeviceInterfaceName) != 0 ? child.interfacePath : "MONITOR\\TST0000");
  return 1;
}

std::int32_t FakeWin32::enumDisplaySettings(const char16_t* device, std::uint32_t modeNumber, DevModeW* mode) {
  const std::lock_guard lock(mutex_);
  if (mode->size != sizeof(DevModeW) || modeNumber != kEnumCurrentSettings) {
    noteMisuse("EnumDisplaySettingsW without dmSize or for another mode");
    return 0;
  }
  const auto* adapter = device == nullptr ? nullptr : findAdapter(device);
  if (adapter == nullptr || !adapter->mode) return 0;
  mode->position = Win32Point{adapter->mode->x, adapter->mode->y};
  mode->pelsWidth = adapter->mode->width;
  mode->pelsHeight = adapter->mode->height;
  mode->displayFrequency = adapter->mode->frequency;
  return 1;
}

std::int32_t FakeWin32::enumDisplayMonitors(Win32Handle dc, const Win32Rect* clip, MonitorEnumProc callback,
                                            std::intptr_t data) {
  std::vector<Display> snapshot;
  {
    const std::lock_guard lock(mutex_);
    if (dc != 0 || clip != nullptr) noteMisuse("EnumDisplayMonitors with a device context or clip");
    snapshot = displays;
  }
  for (const auto& display : snapshot) {
    auto rect = display.rect;
    if (callback(display.handle, 0, &rect, data) == 0) break;
  }
  return 1;
}

Win32Handle FakeWin32::monitorFromRect(const Win32Rect* rect, std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  if (flags != kMonitorDefaultToNull && flags != kMonitorDefaultToNearest) {
    noteMisuse("MonitorFromRect with a default other than null or nearest");
  }
  for (const auto& display : displays) {
    if (intersects(display.rect, *rect)) return display.handle;
  }
  if (flags != kMonitorDefaultToNearest || displays.empty()) return 0;
  return std::min_element(displays.begin(), displays.end(), [&](const Display& a, const Display& b) {
           return squaredGap(a.rect, *rect) < squaredGap(b.rect, *rect);
         })->handle;
}

std::int32_t FakeWin32::getDisplayConfigBufferSizes(std::uint32_t flags, std::uint32_t* pathCount,
                                                    std::uint32_t* modeCount) {
  const std::lock_guard lock(mutex_);
  if (flags != kQdcOnlyActivePaths) noteMisuse("GetDisplayConfigBufferSizes for other than active paths");
  if (bufferSizesStatus != 0) return bufferSizesStatus;
  *pathCount = static_cast<std::uint32_t>(paths.size());
  *modeCount = static_cast<std::uint32_t>(2 * paths.size());  // a source and a target mode each
  return 0;
}

std::int32_t FakeWin32::queryDisplayConfig(std::uint32_t flags, std::uint32_t* pathCount, DisplayConfigPathInfo* pathArray,
                                           std::uint32_t* modeCount, DisplayConfigModeInfo* /*modes*/,
                                           std::uint32_t* topology) {
  const std::lock_guard lock(mutex_);
  if (flags != kQdcOnlyActivePaths || topology != nullptr) noteMisuse("QueryDisplayConfig with other flags or a topology");
  if (*pathCount < paths.size() || *modeCount < 2 * paths.size()) return kErrorInsufficientBuffer;
  if (queryStatus != 0) return queryStatus;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    pathArray[i] = DisplayConfigPathInfo{};
    pathArray[i].sourceInfo.adapterId = paths[i].adapter;
    pathArray[i].targetInfo.adapterId = paths[i].adapter;
    pathArray[i].targetInfo.id = paths[i].target;
  }
  *pathCount = static_cast<std::uint32_t>(paths.size());
  *modeCount = static_cast<std::uint32_t>(2 * paths.size());
  return 0;
}

std::int32_t FakeWin32::displayConfigGetDeviceInfo(DisplayConfigDeviceInfoHeader* request) {
  const std::lock_guard lock(mutex_);
  const auto path = std::find_if(paths.begin(), paths.end(), [&](const Path& candidate) {
    return sameLuid(candidate.adapter, request->adapterId) && candidate.target == request->id;
  });
  if (path == paths.end()) return kErrorInvalidParameter;
  if (request->type == kDisplayConfigGetTargetName && request->size == sizeof(DisplayConfigTargetDeviceName)) {
    if (!path->devicePath) return kErrorGenFailure;
    put(reinterpret_cast<DisplayConfigTargetDeviceName*>(request)->monitorDevicePath, *path->devicePath);
    return 0;
  }
  if (request->type == kDisplayConfigGetAdvancedColorInfo && request->size == sizeof(DisplayConfigGetAdvancedColorInfo)) {
    if (!path->colorValue) return kErrorInvalidParameter;
    reinterpret_cast<DisplayConfigGetAdvancedColorInfo*>(request)->value = *path->colorValue;
    return 0;
  }
  noteMisuse("DisplayConfigGetDeviceInfo with a wrong type or size");
  return kErrorInvalidParameter;
}

std::int32_t FakeWin32::getCursorPos(Win32Point* point) {
  const std::lock_guard lock(mutex_);
  if (!isNativeBuffer(point, sizeof(Win32Point))) noteMisuse("GetCursorPos into memory not allocated for it");
  if (!cursor) return 0;
  *point = *cursor;
  return 1;
}

std::int32_t FakeWin32::getMonitorInfo(Win32Handle monitor, MonitorInfoExW* info) {
  const std::lock_guard lock(mutex_);
  if (!isNativeBuffer(info, sizeof(MonitorInfoExW))) noteMisuse("GetMonitorInfoW into memory not allocated for it");
  if (info->cbSize != sizeof(MonitorInfoExW)) {
    noteMisuse("GetMonitorInfoW without cbSize");
    return 0;
  }
  const auto display = findDisplay(monitor);
  if (!display || displays[*display].infoFails) return 0;
  const auto& rect = displays[*display].rect;
  info->monitor = rect;
  info->work = Win32Rect{rect.left, rect.top, rect.right, rect.bottom - 40};
  return 1;
}

Win32Handle FakeWin32::findWindow(const char16_t* className, const char16_t* windowName) {
  const std::lock_guard lock(mutex_);
  if (className == nullptr || windowName != nullptr) noteMisuse("FindWindowW by other than the class alone");
  if (className == nullptr) return 0;
  const auto wanted = text(className);
  const auto found =
      std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.className == wanted; });
  return found == windows.end() ? 0 : found->handle;
}

std::int32_t FakeWin32::getWindowRect(Win32Handle window, Win32Rect* rect) {
  const std::lock_guard lock(mutex_);
  if (!isNativeBuffer(rect, sizeof(Win32Rect))) noteMisuse("GetWindowRect into memory not allocated for it");
  const auto found = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.handle == window; });
  if (found == windows.end() || found->rectFails) return 0;
  *rect = found->rect;
  return 1;
}

std::int32_t FakeWin32::setWindowPos(Win32Handle window, Win32Handle insertAfter, std::int32_t x, std::int32_t y,
                                     std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  windowMoves_.push_back(WindowMove{window, insertAfter, x, y, cx, cy, flags});
  const bool known = std::any_of(windows.begin(), windows.end(), [&](const Window& w) { return w.handle == window; });
  return known ? 1 : 0;
}

Win32Handle FakeWin32::getProcessHeap() { return kHeap; }

void* FakeWin32::heapAlloc(Win32Handle heap, std::uint32_t flags, std::size_t bytes) {
  const std::lock_guard lock(mutex_);
  allocationSizes_.push_back(bytes);
  if (heap != kHeap || flags != kHeapZeroMemory) noteMisuse("HeapAlloc outside the process heap or not zero-filled");
  if (failAllocationsOf == bytes) return nullptr;
  void* memory = std::malloc(std::max<std::size_t>(bytes, 1));
  std::memset(memory, 0xCD, std::max<std::size_t>(bytes, 1));  // garbage unless the zero flag is honoured
  if (flags == kHeapZeroMemory) std::memset(memory, 0, std::max<std::size_t>(bytes, 1));
  allocations_.emplace(memory, bytes);
  return memory;
}

std::int32_t FakeWin32::heapFree(Win32Handle heap, std::uint32_t flags, void* memory) {
  const std::lock_guard lock(mutex_);
  if (heap != kHeap || flags != 0) noteMisuse("HeapFree outside the process heap or with flags");
  if (allocations_.erase(memory) == 0) {
    noteMisuse("HeapFree of memory not allocated");
    return 0;
  }
  std::free(memory);
  return 1;
}

std::int32_t FakeWin32::regOpenKeyEx(Win32Handle key, const char16_t* subKey, std::uint32_t options,
                                     std::uint32_t access, Win32Handle* result) {
  const std::lock_guard lock(mutex_);
  if (key != kHkeyLocalMachine || options != 0 || access != kKeyRead) noteMisuse("RegOpenKeyExW other than read from HKLM");
  if (registry.find(text(subKey)) == registry.end()) return kErrorFileNotFound;
  *result = nextKey_++;
  openKeys_.insert(*result);
  keyPaths_[*result] = text(subKey);
  return 0;
}

std::int32_t FakeWin32::regQueryValueEx(Win32Handle key, const char16_t* valueName, std::uint32_t* reserved,
                                        std::uint32_t* /*type*/, std::uint8_t* data, std::uint32_t* size) {
  const std::lock_guard lock(mutex_);
  if (reserved != nullptr || size == nullptr) noteMisuse("RegQueryValueExW with a reserved or no size pointer");
  if (openKeys_.count(key) == 0) {
    noteMisuse("RegQueryValueExW on a closed key");
    return kErrorFileNotFound;
  }
  const auto& value = registry.at(keyPaths_.at(key));
  if (text(valueName) != "EDID" || !value) return kErrorFileNotFound;
  const auto length = static_cast<std::uint32_t>(value->size());
  if (data == nullptr) {
    *size = length;
    return 0;
  }
  if (secondEdidQueryFails) return kErrorGenFailure;
  if (*size < length) {
    *size = length;
    return kErrorMoreData;
  }
  std::copy(value->begin(), value->end(), data);
  *size = length;
  return 0;
}

std::int32_t FakeWin32::regCloseKey(Win32Handle key) {
  const std::lock_guard lock(mutex_);
  if (openKeys_.erase(key) == 0) noteMisuse("RegCloseKey of a key not open");
  return 0;
}

std::int32_t FakeWin32::getNumberOfPhysicalMonitors(Win32Handle monitor, std::uint32_t* count) {
  requireDxva2();
  const std::lock_guard lock(mutex_);
  const auto display = findDisplay(monitor);
  if (!display) return 0;
  *count = static_cast<std::uint32_t>(displays[*display].physical.size());
  return 1;
}

std::int32_t FakeWin32::getPhysicalMonitors(Win32Handle monitor, std::uint32_t arraySize, PhysicalMonitor* array) {
  requireDxva2();
  const std::lock_guard lock(mutex_);
  const auto display = findDisplay(monitor);
  if (!display) return 0;
  auto& physical = displays[*display].physical;
  if (arraySize < physical.size()) return 0;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    if (array[i].handle != 0) noteMisuse("GetPhysicalMonitorsFromHMONITOR into an array holding handles");
    put(array[i].description, "Generic PnP Monitor");
    if (physical[i].nullOpens > 0) {
      --physical[i].nullOpens;
      array[i].handle = 0;
      continue;
    }
    array[i].handle = nextPhysical_++;
    openPhysical_.emplace(array[i].handle, OpenPhysical{*display, i});
  }
  ++physicalOpens_;
  return 1;
}

std::int32_t FakeWin32::destroyPhysicalMonitor(Win32Handle physicalMonitor) {
  requireDxva2();
  const std::lock_guard lock(mutex_);
  if (openPhysical_.erase(physicalMonitor) == 0) {
    noteMisuse("DestroyPhysicalMonitor of a handle not open");
    return 0;
  }
  return 1;
}

std::optional<FakeWin32::OpenPhysical> FakeWin32::answeringMonitor(std::unique_lock<std::mutex>& lock, Win32Handle handle) {
  const auto open = openPhysical_.find(handle);
  if (open == openPhysical_.end()) {
    noteMisuse("VCP call on a handle not open");
    return std::nullopt;
  }
  const auto monitor = open->second;
  hangsChanged_.wait(lock, [&] { return hangsReleased_ || !displays[monitor.display].physical[monitor.index].hangs; });
  return monitor;
}

std::int32_t FakeWin32::getVcpFeatureAndReply(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t* type,
                                              std::uint32_t* current, std::uint32_t* maximum) {
  requireDxva2();
  std::unique_lock lock(mutex_);
  if (type == nullptr || current == nullptr || maximum == nullptr) noteMisuse("GetVCPFeatureAndVCPFeatureReply without outputs");
  const auto monitor = answeringMonitor(lock, physicalMonitor);
  if (!monitor) return 0;
  reads_[{monitor->display, monitor->index}].push_back(code);
  const auto& physical = displays[monitor->display].physical[monitor->index];
  if (!physical.answers) return 0;
  const auto value = physical.values.find(code);
  *type = 1;
  *current = value == physical.values.end() ? 0 : value->second;
  *maximum = 100;
  return 1;
}

std::int32_t FakeWin32::setVcpFeature(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t value) {
  requireDxva2();
  std::unique_lock lock(mutex_);
  const auto monitor = answeringMonitor(lock, physicalMonitor);
  if (!monitor) return 0;
  writes_[{monitor->display, monitor->index}].emplace_back(code, value);
  auto& physical = displays[monitor->display].physical[monitor->index];
  if (!physical.answers) return 0;
  physical.values[code] = value;
  return 1;
}

}  // namespace dravolin::testing_windows
