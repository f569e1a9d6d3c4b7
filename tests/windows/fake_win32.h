#pragma once

#include <condition_variable>
#include <deque>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows/win32_api.h"

namespace dravolin::testing_windows {

// A Windows for tests: display sources with their monitors and modes, registry EDIDs, display
// handles with physical monitors, display-configuration paths, the mouse pointer, top-level
// windows and the process heap. Calls are checked the way Windows checks them (structure
// sizes, flags, open handles, output records in native buffers), and everything opened or
// allocated is tracked, so a test can tell that each one was released. Thread-safe: probe
// workers call the dxva2 entries concurrently.
class FakeWin32 final : public Win32Api {
 public:
  struct Mode {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 1920;
    std::uint32_t height = 1080;
    std::uint32_t frequency = 60;
  };
  struct Child {
    std::string interfacePath;
    std::string description = "Generic PnP Monitor";
    std::uint32_t stateFlags = kDisplayDeviceActive | kDisplayDeviceAttached;
  };
  struct Adapter {
    std::string name;  // \\.\DISPLAY1 ...
    std::string description = "Test Graphics Adapter";
    std::uint32_t stateFlags = kDisplayDeviceAttachedToDesktop;
    std::optional<Mode> mode = Mode{};  // none: EnumDisplaySettingsW fails
    std::vector<Child> children{};
  };
  struct Physical {
    bool answers = true;           // GetVCPFeatureAndVCPFeatureReply succeeds
    bool hangs = false;            // VCP calls block until releaseHangs()
    std::uint32_t nullOpens = 0;   // the next N opens give a null handle for it
    std::map<std::uint8_t, std::uint32_t> values{};
  };
  // A display's work area is its rectangle less a 40-pixel taskbar at the bottom.
  struct Display {
    Win32Handle handle = 0;
    Win32Rect rect;
    std::vector<Physical> physical{};
    bool infoFails = false;  // GetMonitorInfoW fails
  };
  struct Window {
    Win32Handle handle = 0;
    std::string className{};
    Win32Rect rect{};
    bool rectFails = false;  // GetWindowRect fails
  };
  struct WindowMove {
    Win32Handle window = 0;
    Win32Handle insertAfter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::uint32_t flags = 0;
    friend bool operator==(const WindowMove&, const WindowMove&) = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowMove& move) {
      return out << "SetWindowPos(" << move.window << ", " << move.insertAfter << ", " << move.x << ", " << move.y
                 << ", " << move.cx << ", " << move.cy << ", 0x" << std::hex << move.flags << std::dec << ")";
    }
  };
  // A hotkey as registered: whose it is and what it is.
  struct Hotkey {
    std::uint32_t thread = 0;
    std::int32_t id = 0;
    std::uint32_t modifiers = 0;
    std::uint32_t virtualKey = 0;
    friend bool operator==(const Hotkey&, const Hotkey&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Hotkey& hotkey) {
      return out << "hotkey " << hotkey.id << " (0x" << std::hex << hotkey.modifiers << ", 0x" << hotkey.virtualKey
                 << std::dec << ") of thread " << hotkey.thread;
    }
  };
  struct Path {
    Luid adapter;
    std::uint32_t target = 0;
    std::optional<std::string> devicePath;  // none: the target-name request fails
    std::optional<std::uint32_t> colorValue;  // none: the advanced-colour request fails
  };

  // Set up before the code under test runs.
  std::vector<Adapter> adapters;
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> registry;  // key → EDID value (none: no value)
  std::vector<Display> displays;
  std::vector<Path> paths;
  std::optional<Win32Point> cursor;  // none: GetCursorPos fails
  std::vector<Window> windows;
  std::int32_t bufferSizesStatus = 0;
  std::int32_t queryStatus = 0;
  bool secondEdidQueryFails = false;
  bool dxva2Missing = false;                      // dxva2 entries throw Win32BindingError
  std::optional<std::size_t> failAllocationsOf;  // HeapAlloc of exactly this many bytes gives null
  // Combinations (modifiers, virtual key) another application holds.
  std::set<std::pair<std::uint32_t, std::uint32_t>> foreignHotkeys;

  // Observations.
  [[nodiscard]] std::size_t liveAllocations() const;
  [[nodiscard]] std::vector<std::size_t> allocationSizes() const;  // every HeapAlloc, in order
  [[nodiscard]] std::size_t openKeys() const;
  [[nodiscard]] std::size_t openPhysicalMonitors() const;
  [[nodiscard]] std::size_t physicalMonitorOpens() const;  // successful GetPhysicalMonitorsFromHMONITOR calls
  // VCP codes read from / written to the physical monitor `index` of `display`.
  [[nodiscard]] std::vector<std::uint8_t> vcpReads(Win32Handle display, std::size_t index) const;
  [[nodiscard]] std::vector<std::pair<std::uint8_t, std::uint32_t>> vcpWrites(Win32Handle display, std::size_t index) const;
  [[nodiscard]] std::vector<WindowMove> windowMoves() const;  // every SetWindowPos, in order
  [[nodiscard]] std::vector<std::string> misuse() const;  // calls Windows would reject or that leak
  void releaseHangs();
  [[nodiscard]] std::vector<Hotkey> hotkeys() const;  // registered now, by thread and id
  // What Windows does when the keys are pressed: WM_HOTKEY to the registering thread's queue.
  // False when no one registered the combination.
  bool pressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey);
  // Threads that called GetMessageW and have not returned from their last call.
  [[nodiscard]] std::size_t threadsWaitingForMessages() const;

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

 private:
  struct OpenPhysical {
    std::size_t display;
    std::size_t index;
  };

  const Adapter* findAdapter(const char16_t* name) const;
  std::optional<std::size_t> findDisplay(Win32Handle handle) const;
  void requireDxva2() const;
  void noteMisuse(std::string what);  // with the lock held
  // Whether `memory` is a live heap allocation with room for `bytes`: output records must be
  // native buffers allocated before the call that fills them. With the lock held.
  bool isNativeBuffer(const void* memory, std::size_t bytes) const;
  // The open physical monitor, after any hang is released; none for an unknown handle.
  std::optional<OpenPhysical> answeringMonitor(std::unique_lock<std::mutex>& lock, Win32Handle handle);

  mutable std::mutex mutex_;
  std::condition_variable hangsChanged_;
  bool hangsReleased_ = false;
  std::map<const void*, std::size_t> allocations_;
  std::vector<std::size_t> allocationSizes_;
  std::set<Win32Handle> openKeys_;
  std::map<Win32Handle, std::string> keyPaths_;
  Win32Handle nextKey_ = 0x4000;
  std::map<Win32Handle, OpenPhysical> openPhysical_;
  Win32Handle nextPhysical_ = 0x9000;
  std::size_t physicalOpens_ = 0;
  std::map<std::pair<std::size_t, std::size_t>, std::vector<std::uint8_t>> reads_;
  std::map<std::pair<std::size_t, std::size_t>, std::vector<std::pair<std::uint8_t, std::uint32_t>>> writes_;
  std::vector<WindowMove> windowMoves_;
  std::vector<std::string> misuse_;
  // Each thread's id and message queue, which exists from its first message call on.
  std::map<std::thread::id, std::uint32_t> threadIds_;
  std::map<std::uint32_t, std::deque<Win32Message>> queues_;
  std::condition_variable queuesChanged_;
  std::size_t waitingForMessages_ = 0;
  std::vector<Hotkey> hotkeys_;
};

}  // namespace dravolin::testing_windows
