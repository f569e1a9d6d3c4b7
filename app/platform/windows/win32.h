#pragma once

#include "platform/windows/win32_api.h"

namespace dravolin {

// The Windows API bound by name at run time: each entry point is looked up in its DLL
// (user32, kernel32, advapi32, dxva2; each loaded the same way) on first use and kept for the
// life of the process. An entry point that cannot be found throws Win32BindingError on every
// call. Windows only; thread-safe.
class Win32 final : public Win32Api {
 public:
  std::int32_t enumDisplayDevices(const char16_t* device, std::uint32_t index, DisplayDeviceW* displayDevice,
                                  std::uint32_t flags) override;
  std::int32_t enumDisplaySettings(const char16_t* device, std::uint32_t modeNumber, DevModeW* mode) override;
  std::int32_t enumDisplayMonitors(Win32Handle dc, const Win32Rect* clip, MonitorEnumProc callback,
                                   std::intptr_t data) override;
  Win32Handle monitorFromRect(const Win32Rect* rect, std::uint32_t flags) override;
  std::int32_t getDisplayConfigBufferSizes(std::uint32_t flags, std::uint32_t* pathCount,
                                           std::uint32_t* modeCount) override;
  std::int32_t queryDisplayConfig(std::uint32_t flags, std::uint32_t* pathCount, DisplayConfigPathInfo* paths,
                                  std::uint32_t* modeCount, DisplayConfigModeInfo* modes,
                                  std::uint32_t* topology) override;
  std::int32_t displayConfigGetDeviceInfo(DisplayConfigDeviceInfoHeader* request) override;
  std::int32_t getCursorPos(Win32Point* point) override;
  std::int32_t getMonitorInfo(Win32Handle monitor, MonitorInfoExW* info) override;
  Win32Handle findWindow(const char16_t* className, const char16_t* windowName) override;
  std::int32_t getWindowRect(Win32Handle window, Win32Rect* rect) override;
  std::int32_t setWindowPos(Win32Handle window, Win32Handle insertAfter, std::int32_t x, std::int32_t y,
                            std::int32_t cx, std::int32_t cy, std::uint32_t flags) override;
  std::uint32_t registerHotKey(Win32Handle window, std::int32_t id, std::uint32_t modifiers,
                               std::uint32_t virtualKey) override;
  std::int32_t unregisterHotKey(Win32Handle window, std::int32_t id) override;
  std::int32_t getMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin,
                          std::uint32_t filterMax) override;
  std::int32_t peekMessage(Win32Message* message, Win32Handle window, std::uint32_t filterMin, std::uint32_t filterMax,
                           std::uint32_t remove) override;
  std::int32_t postThreadMessage(std::uint32_t threadId, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) override;

  std::uint32_t getCurrentThreadId() override;
  Win32Handle getProcessHeap() override;
  void* heapAlloc(Win32Handle heap, std::uint32_t flags, std::size_t bytes) override;
  std::int32_t heapFree(Win32Handle heap, std::uint32_t flags, void* memory) override;

  std::int32_t regOpenKeyEx(Win32Handle key, const char16_t* subKey, std::uint32_t options, std::uint32_t access,
                            Win32Handle* result) override;
  std::int32_t regQueryValueEx(Win32Handle key, const char16_t* valueName, std::uint32_t* reserved, std::uint32_t* type,
                               std::uint8_t* data, std::uint32_t* size) override;
  std::int32_t regCloseKey(Win32Handle key) override;

  std::int32_t getNumberOfPhysicalMonitors(Win32Handle monitor, std::uint32_t* count) override;
  std::int32_t getPhysicalMonitors(Win32Handle monitor, std::uint32_t arraySize, PhysicalMonitor* array) override;
  std::int32_t destroyPhysicalMonitor(Win32Handle physicalMonitor) override;
  std::int32_t getVcpFeatureAndReply(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t* type,
                                     std::uint32_t* current, std::uint32_t* maximum) override;
  std::int32_t setVcpFeature(Win32Handle physicalMonitor, std::uint8_t code, std::uint32_t value) override;
};

}  // namespace dravolin
