#include "platform/windows/win32.h"

#include <windows.h>

#include <string>

#include "platform/windows/system_library.h"

// Every entry point is declared here from its documented signature, with the records of
// win32_types.h in place of the Windows structures (same layouts), char16_t for WCHAR and
// pointer-sized integers for handles.

namespace dravolin {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
static_assert(sizeof(MSG) == sizeof(Win32Message));

struct Library {
  HMODULE module;
  const char* name;
};

// Each library is loaded from System32 on the first lookup in it and stays loaded.
Library user32() {
  static const HMODULE module = loadSystemLibrary(L"user32.dll");
  return {module, "user32.dll"};
}
Library kernel32() {
  static const HMODULE module = loadSystemLibrary(L"kernel32.dll");
  return {module, "kernel32.dll"};
}
Library advapi32() {
  static const HMODULE module = loadSystemLibrary(L"advapi32.dll");
  return {module, "advapi32.dll"};
}
Library dxva2() {
  static const HMODULE module = loadSystemLibrary(L"dxva2.dll");
  return {module, "dxva2.dll"};
}

// One entry point, looked up once; calling it when it does not exist throws.
template <class Fn>
class Binding {
 public:
  Binding(Library library, const char* name)
      : fn_(library.module != nullptr
                // Through void(*)(), the function pointer type that converts to any other.
                ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library.module, name)))
                : nullptr),
        library_(library.name),
        name_(name) {}

  template <class... Args>
  auto operator()(Args... args) const {
    if (fn_ == nullptr) throw Win32BindingError(std::string(name_) + " not found in " + library_);
    return fn_(args...);
  }

 private:
  Fn fn_;
  const char* library_;
  const char* name_;
};

struct MonitorEnumForwarding {
  Win32Api::MonitorEnumProc callback;
  std::intptr_t data;
};

BOOL CALLBACK forwardMonitor(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data) {
  const auto& forwarding = *reinterpret_cast<const MonitorEnumForwarding*>(data);
  return forwarding.callback(reinterpret_cast<Win32Handle>(monitor), reinterpret_cast<Win32Handle>(dc),
                             reinterpret_cast<Win32Rect*>(rect), forwarding.data);
}

}  // namespace

std::int32_t Win32::enumDisplayDevices(const char16_t* device, std::uint32_t index, DisplayDeviceW* displayDevice,
                                       std::uint32_t flags) {
  static const Binding<std::int32_t(WINAPI*)(const char16_t*, std::uint32_t, DisplayDeviceW*, std::uint32_t)> bound(
      user32(), "EnumDisplayDevicesW");
  return bound(device, index, displayDevice, flags);
}

std::int32_t Win32::enumDisplaySettings(const char16_t* device, std::uint32_t modeNumber, DevModeW* mode) {
  static const Binding<std::int32_t(WINAPI*)(const char16_t*, std::uint32_t, DevModeW*)> bound(user32(),
                                                                                               "EnumDisplaySettingsW");
  return bound(device, modeNumber, mode);
}

std::int32_t Win32::enumDisplayMonitors(Win32Handle dc, const Win32Rect* clip, MonitorEnumProc callback,
                                        std::intptr_t data) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, const Win32Rect*, MONITORENUMPROC, LPARAM)> bound(
      user32(), "EnumDisplayMonitors");
  // The forwarding record lives on this frame: the callback runs only during the call.
  MonitorEnumForwarding forwarding{callback, data};
  return bound(dc, clip, &forwardMonitor, reinterpret_cast<LPARAM>(&forwarding));
}

Win32Handle Win32::monitorFromRect(const Win32Rect* rect, std::uint32_t flags) {
  static const Binding<Win32Handle(WINAPI*)(const Win32Rect*, std::uint32_t)> bound(user32(), "MonitorFromRect");
  return bound(rect, flags);
}

std::int32_t Win32::getDisplayConfigBufferSizes(std::uint32_t flags, std::uint32_t* pathCount, std::uint32_t* modeCount) {
  static const Binding<std::int32_t(WINAPI*)(std::uint32_t, std::uint32_t*, std::uint32_t*)> bound(
      user32(), "GetDisplayConfigBufferSizes");
  return bound(flags, pathCount, modeCount);
}

std::int32_t Win32::queryDisplayConfig(std::uint32_t flags, std::uint32_t* pathCount, DisplayConfigPathInfo* paths,
                                       std::uint32_t* modeCount, DisplayConfigModeInfo* modes, std::uint32_t* topology) {
  static const Binding<std::int32_t(WINAPI*)(std::uint32_t, std::uint32_t*, DisplayConfigPathInfo*, std::uint32_t*,
                                             DisplayConfigModeInfo*, std::uint32_t*)>
      bound(user32(), "QueryDisplayConfig");
  return bound(flags, pathCount, paths, modeCount, modes, topology);
}

std::int32_t Win32::displayConfigGetDeviceInfo(DisplayConfigDeviceInfoHeader* request) {
  static const Binding<std::int32_t(WINAPI*)(DisplayConfigDeviceInfoHeader*)> bound(user32(),
                                                                                   "DisplayConfigGetDeviceInfo");
  return bound(request);
}

std::int32_t Win32::getCursorPos(Win32Point* point) {
  static const Binding<std::int32_t(WINAPI*)(Win32Point*)> bound(user32(), "GetCursorPos");
  return bound(point);
}

std::int32_t Win32::getMonitorInfo(Win32Handle monitor, MonitorInfoExW* info) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, MonitorInfoExW*)> bound(user32(), "GetMonitorInfoW");
  return bound(monitor, info);
}

Win32Handle Win32::findWindow(const char16_t* className, const char16_t* windowName) {
  static const Binding<Win32Handle(WINAPI*)(const char16_t*, const char16_t*)> bound(user32(), "FindWindowW");
  return bound(className, windowName);
}

std::int32_t Win32::getWindowRect(Win32Handle window, Win32Rect* rect) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, Win32Rect*)> bound(user32(), "GetWindowRect");
  return bound(window, rect);
}

std::int32_t Win32::setWindowPos(Win32Handle window, Win32Handle insertAfter, std::int32_t x, std::int32_t y,
                                 std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, Win32Handle, std::int32_t, std::int32_t, std::int32_t,
                                             std::int32_t, std::uint32_t)>
      bound(user32(), "SetWindowPos");
  return bound(window, insertAfter, x, y, cx, cy, flags);
}

std::uint32_t Win32::registerHotKey(Win32Handle window, std::int32_t id, std::uint32_t modifiers,
                                    std::uint32_t virtualKey) {
  // Both bound before the call, so no lookup runs between the failure and the error's reading.
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::int32_t, std::uint32_t, std::uint32_t)> bound(
      user32(), "RegisterHotKey");
  static const Binding<std::uint32_t(WINAPI*)()> lastError(kernel32(), "GetLastError");
  if (bound(window, id, modifiers, virtualKey) != 0) return 0;
  const auto error = lastError();
  return error != 0 ? error : kErrorHotkeyAlreadyRegistered;
}

std::int32_t Win32::unregisterHotKey(Win32Handle window, std::int32_t id) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::int32_t)> bound(user32(), "UnregisterHotKey");
  return bound(window, id);
}

std::int32_t Win32::getMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                               std::uint32_t filterMax) {
  static const Binding<std::int32_t(WINAPI*)(Win32Message*, Win32Handle, std::uint32_t, std::uint32_t)> bound(
      user32(), "GetMessageW");
  return bound(message, window, filterMin, filterMax);
}

std::int32_t Win32::peekMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                                std::uint32_t filterMax, std::uint32_t remove) {
  static const Binding<std::int32_t(WINAPI*)(Win32Message*, Win32Handle, std::uint32_t, std::uint32_t, std::uint32_t)>
      bound(user32(), "PeekMessageW");
  return bound(message, window, filterMin, filterMax, remove);
}

std::int32_t Win32::postThreadMessage(std::uint32_t threadId, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  static const Binding<std::int32_t(WINAPI*)(std::uint32_t, std::uint32_t, std::uintptr_t, std::intptr_t)> bound(
      user32(), "PostThreadMessageW");
  return bound(threadId, message, wParam, lParam);
}

std::uint32_t Win32::getCurrentThreadId() {
  static const Binding<std::uint32_t(WINAPI*)()> bound(kernel32(), "GetCurrentThreadId");
  return bound();
}

Win32Handle Win32::getProcessHeap() {
  static const Binding<Win32Handle(WINAPI*)()> bound(kernel32(), "GetProcessHeap");
  return bound();
}

void* Win32::heapAlloc(Win32Handle heap, std::uint32_t flags, std::size_t bytes) {
  static const Binding<void*(WINAPI*)(Win32Handle, std::uint32_t, std::size_t)> bound(kernel32(), "HeapAlloc");
  return bound(heap, flags, bytes);
}

std::int32_t Win32::heapFree(Win32Handle heap, std::uint32_t flags, void* memory) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::uint32_t, void*)> bound(kernel32(), "HeapFree");
  return bound(heap, flags, memory);
}

std::int32_t Win32::regOpenKeyEx(Win32Handle key, const char16_t* subKey, std::uint32_t options, std::uint32_t access,
                                 Win32Handle* result) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, const char16_t*, std::uint32_t, std::uint32_t, Win32Handle*)>
      bound(advapi32(), "RegOpenKeyExW");
  return bound(key, subKey, options, access, result);
}

std::int32_t Win32::regQueryValueEx(Win32Handle key, const char16_t* valueName, std::uint32_t* reserved,
                                    std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, const char16_t*, std::uint32_t*, std::uint32_t*,
                                             std::uint8_t*, std::uint32_t*)>
      bound(advapi32(), "RegQueryValueExW");
  return bound(key, valueName, reserved, type, data, size);
}

std::int32_t Win32::regCloseKey(Win32Handle key) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle)> bound(advapi32(), "RegCloseKey");
  return bound(key);
}

std::int32_t Win32::getNumberOfPhysicalMonitors(Win32Handle monitor, std::uint32_t* count) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::uint32_t*)> bound(
      dxva2(), "GetNumberOfPhysicalMonitorsFromHMONITOR");
  return bound(monitor, count);
}

std::int32_t Win32::getPhysicalMonitors(Win32Handle monitor, std::uint32_t arraySize, PhysicalMonitor* array) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::uint32_t, PhysicalMonitor*)> bound(
      dxva2(), "GetPhysicalMonitorsFromHMONITOR");
  return bound(monitor, arraySize, array);
}

std::int32_t Win32::destroyPhysicalMonitor(Win32Handle physicalMonitor) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle)> bound(dxva2(), "DestroyPhysicalMonitor");
  return bound(physicalMonitor);
}

std::int32_t Win32::getVcpFeatureAndReply(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t* type,
                                          std::uint32_t* current, std::uint32_t* maximum) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::uint8_t, std::uint32_t*, std::uint32_t*, std::uint32_t*)>
      bound(dxva2(), "GetVCPFeatureAndVCPFeatureReply");
  return bound(physicalMonitor, code, type, current, maximum);
}

std::int32_t Win32::setVcpFeature(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t value) {
  static const Binding<std::int32_t(WINAPI*)(Win32Handle, std::uint8_t, std::uint32_t)> bound(dxva2(), "SetVCPFeature");
  return bound(physicalMonitor, code, value);
}

}  // namespace dravolin
