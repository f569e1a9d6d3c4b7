#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "platform/windows/win32_types.h"

namespace dravolin {

// An entry point that could not be bound: its library or its export is missing.
class Win32BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Windows API as the display enumeration, the HDR query, DDC/CI, window placement and the
// hotkeys use it: one method per entry point, with the entry point's parameters and result (non-zero BOOL =
// success; LONG results are status codes, 0 = success). `Win32` binds them to user32,
// kernel32, advapi32 and dxva2; tests implement them with a fake. A method whose entry point
// cannot be bound throws Win32BindingError; otherwise none throws.
class Win32Api {
 public:
  // Called synchronously for every display; return non-zero to go on.
  using MonitorEnumProc = std::int32_t (*)(Win32Handle monitor, Win32Handle dc, Win32Rect* rect, std::intptr_t data);

  virtual ~Win32Api() = default;

  // user32
  virtual std::int32_t enumDisplayDevices(const char16_t* device, std::uint32_t index, DisplayDeviceW* displayDevice,
                                          std::uint32_t flags) = 0;
  virtual std::int32_t enumDisplaySettings(const char16_t* device, std::uint32_t modeNumber, DevModeW* mode) = 0;
  virtual std::int32_t enumDisplayMonitors(Win32Handle dc, const Win32Rect* clip, MonitorEnumProc callback,
                                           std::intptr_t data) = 0;
  virtual Win32Handle monitorFromRect(const Win32Rect* rect, std::uint32_t flags) = 0;
  virtual std::int32_t getDisplayConfigBufferSizes(std::uint32_t flags, std::uint32_t* pathCount,
                                                   std::uint32_t* modeCount) = 0;
  virtual std::int32_t queryDisplayConfig(std::uint32_t flags, std::uint32_t* pathCount, DisplayConfigPathInfo* paths,
                                          std::uint32_t* modeCount, DisplayConfigModeInfo* modes,
                                          std::uint32_t* topology) = 0;
  virtual std::int32_t displayConfigGetDeviceInfo(DisplayConfigDeviceInfoHeader* request) = 0;
  virtual std::int32_t getCursorPos(Win32Point* point) = 0;
  virtual std::int32_t getMonitorInfo(Win32Handle monitor, MonitorInfoExW* info) = 0;
  virtual Win32Handle findWindow(const char16_t* className, const char16_t* windowName) = 0;
  virtual std::int32_t getWindowRect(Win32Handle window, Win32Rect* rect) = 0;
  virtual std::int32_t setWindowPos(Win32Handle window, Win32Handle insertAfter, std::int32_t x, std::int32_t y,
                                    std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;
  // RegisterHotKey with the error it failed with (GetLastError, read at once): 0 on success.
  virtual std::uint32_t registerHotKey(Win32Handle window, std::int32_t id, std::uint32_t modifiers,
                                       std::uint32_t virtualKey) = 0;
  virtual std::int32_t unregisterHotKey(Win32Handle window, std::int32_t id) = 0;
  // GetMessageW: > 0 a message, 0 WM_QUIT, -1 an error.
  virtual std::int32_t getMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                                  std::uint32_t filterMax) = 0;
  virtual std::int32_t peekMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                                   std::uint32_t filterMax, std::uint32_t remove) = 0;
  virtual std::int32_t postThreadMessage(std::uint32_t threadId, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam) = 0;

  // kernel32
  virtual std::uint32_t getCurrentThreadId() = 0;
  virtual Win32Handle getProcessHeap() = 0;
  virtual void* heapAlloc(Win32Handle heap, std::uint32_t flags, std::size_t bytes) = 0;
  virtual std::int32_t heapFree(Win32Handle heap, std::uint32_t flags, void* memory) = 0;

  // advapi32
  virtual std::int32_t regOpenKeyEx(Win32Handle key, const char16_t* subKey, std::uint32_t options, std::uint32_t access,
                                    Win32Handle* result) = 0;
  virtual std::int32_t regQueryValueEx(Win32Handle key, const char16_t* valueName, std::uint32_t* reserved,
                                       std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) = 0;
  virtual std::int32_t regCloseKey(Win32Handle key) = 0;

  // dxva2
  virtual std::int32_t getNumberOfPhysicalMonitors(Win32Handle monitor, std::uint32_t* count) = 0;
  virtual std::int32_t getPhysicalMonitors(Win32Handle monitor, std::uint32_t arraySize, PhysicalMonitor* array) = 0;
  virtual std::int32_t destroyPhysicalMonitor(Win32Handle physicalMonitor) = 0;
  virtual std::int32_t getVcpFeatureAndReply(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t* type,
                                             std::uint32_t* current, std::uint32_t* maximum) = 0;
  virtual std::int32_t setVcpFeature(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t value) = 0;
};

}  // namespace dravolin
