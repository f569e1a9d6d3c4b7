#pragma once

#include <cstddef>
#include <cstdint>

// The Windows records the display enumeration, the HDR query, DDC/CI, window placement, the
// tray icon and the hotkeys' message queue pass to the API, with their Windows layouts (x64), declared here so the logic over
// them builds and is tested on any system. Handles are pointer-sized integers; strings are
// UTF-16 code units.

namespace dravolin {

using Win32Handle = std::uintptr_t;

// Predefined registry root; the API takes it as a handle sign-extended from 32 bits.
inline constexpr Win32Handle kHkeyLocalMachine = static_cast<Win32Handle>(std::intptr_t{static_cast<std::int32_t>(0x80000002U)});

inline constexpr std::uint32_t kDisplayDeviceAttachedToDesktop = 0x1;  // adapters
inline constexpr std::uint32_t kDisplayDevicePrimaryDevice = 0x4;      // adapters
inline constexpr std::uint32_t kDisplayDeviceActive = 0x1;             // monitors
inline constexpr std::uint32_t kDisplayDeviceAttached = 0x2;           // monitors
inline constexpr std::uint32_t kEddGetDeviceInterfaceName = 0x1;
inline constexpr std::uint32_t kEnumCurrentSettings = 0xFFFFFFFF;
inline constexpr std::uint32_t kMonitorDefaultToNull = 0;
inline constexpr std::uint32_t kMonitorDefaultToNearest = 2;
inline constexpr std::uint32_t kSwpNoSize = 0x1;
inline constexpr std::uint32_t kSwpNoZOrder = 0x4;
inline constexpr std::uint32_t kSwpNoActivate = 0x10;
inline constexpr std::uint32_t kHeapZeroMemory = 0x8;
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kQdcOnlyActivePaths = 0x2;
inline constexpr std::uint32_t kDisplayConfigGetTargetName = 2;
inline constexpr std::uint32_t kDisplayConfigGetAdvancedColorInfo = 9;
inline constexpr std::uint32_t kWmQuit = 0x0012;
inline constexpr std::uint32_t kWmHotkey = 0x0312;
inline constexpr std::uint32_t kWmApp = 0x8000;
inline constexpr std::uint32_t kPmNoRemove = 0x0;
inline constexpr std::uint32_t kModAlt = 0x1;
inline constexpr std::uint32_t kModControl = 0x2;
inline constexpr std::uint32_t kModShift = 0x4;
inline constexpr std::uint32_t kModWin = 0x8;
inline constexpr std::uint32_t kErrorHotkeyAlreadyRegistered = 1409;

struct Win32Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Win32Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct DisplayDeviceW {
  std::uint32_t cb = 0;
  char16_t deviceName[32] = {};
  char16_t deviceString[128] = {};
  std::uint32_t stateFlags = 0;
  char16_t deviceId[128] = {};
  char16_t deviceKey[128] = {};
};

// Only the display-device members are named; the rest is kept as opaque bytes.
struct DevModeW {
  char16_t deviceName[32] = {};
  std::uint16_t specVersion = 0;
  std::uint16_t driverVersion = 0;
  std::uint16_t size = 0;
  std::uint16_t driverExtra = 0;
  std::uint32_t fields = 0;
  Win32Point position;
  std::uint8_t orientationToBitsPerPel[88] = {};
  std::uint32_t pelsWidth = 0;
  std::uint32_t pelsHeight = 0;
  std::uint32_t displayFlags = 0;
  std::uint32_t displayFrequency = 0;
  std::uint8_t icmMethodToPanningHeight[32] = {};
};

struct MonitorInfoExW {
  std::uint32_t cbSize = 0;
  Win32Rect monitor;  // the whole monitor, taskbar included
  Win32Rect work;     // without the taskbar
  std::uint32_t flags = 0;
  char16_t device[32] = {};
};

// The notification-area icon's record in its current (Vista and later) size.
struct NotifyIconDataW {
  std::uint32_t cbSize = 0;
  Win32Handle window = 0;
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  Win32Handle icon = 0;
  char16_t tip[128] = {};
  std::uint32_t state = 0;
  std::uint32_t stateMask = 0;
  char16_t info[256] = {};
  std::uint32_t timeoutOrVersion = 0;
  char16_t infoTitle[64] = {};
  std::uint32_t infoFlags = 0;
  std::uint8_t guidItem[16] = {};
  Win32Handle balloonIcon = 0;
};

// MSG: a message taken from a thread's queue.
struct Win32Message {
  Win32Handle window = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::uint32_t time = 0;
  Win32Point point;
  std::uint32_t privateData = 0;
};

struct PhysicalMonitor {
  Win32Handle handle = 0;
  char16_t description[128] = {};
};

struct Luid {
  std::uint32_t lowPart = 0;
  std::int32_t highPart = 0;
};

struct DisplayConfigPathSourceInfo {
  Luid adapterId;
  std::uint32_t id = 0;
  std::uint32_t modeInfoIdx = 0;
  std::uint32_t statusFlags = 0;
};

struct DisplayConfigPathTargetInfo {
  Luid adapterId;
  std::uint32_t id = 0;
  std::uint32_t modeInfoIdx = 0;
  std::uint32_t outputTechnology = 0;
  std::uint32_t rotation = 0;
  std::uint32_t scaling = 0;
  std::uint32_t refreshRateNumerator = 0;
  std::uint32_t refreshRateDenominator = 0;
  std::uint32_t scanLineOrdering = 0;
  std::int32_t targetAvailable = 0;
  std::uint32_t statusFlags = 0;
};

struct DisplayConfigPathInfo {
  DisplayConfigPathSourceInfo sourceInfo;
  DisplayConfigPathTargetInfo targetInfo;
  std::uint32_t flags = 0;
};

// Never read: the query only needs room for the modes.
struct DisplayConfigModeInfo {
  std::uint8_t bytes[64] = {};
};

struct DisplayConfigDeviceInfoHeader {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  Luid adapterId;
  std::uint32_t id = 0;
};

struct DisplayConfigTargetDeviceName {
  DisplayConfigDeviceInfoHeader header;
  std::uint32_t flags = 0;
  std::uint32_t outputTechnology = 0;
  std::uint16_t edidManufactureId = 0;
  std::uint16_t edidProductCodeId = 0;
  std::uint32_t connectorInstance = 0;
  char16_t monitorFriendlyDeviceName[64] = {};
  char16_t monitorDevicePath[128] = {};
};

struct DisplayConfigGetAdvancedColorInfo {
  DisplayConfigDeviceInfoHeader header;
  std::uint32_t value = 0;  // bit 0 supported, bit 1 enabled, ...
  std::uint32_t colorEncoding = 0;
  std::uint32_t bitsPerColorChannel = 0;
};

static_assert(sizeof(DisplayDeviceW) == 840);
static_assert(sizeof(DevModeW) == 220 && offsetof(DevModeW, size) == 68 && offsetof(DevModeW, position) == 76 &&
              offsetof(DevModeW, pelsWidth) == 172 && offsetof(DevModeW, displayFrequency) == 184);
static_assert(sizeof(MonitorInfoExW) == 104 && offsetof(MonitorInfoExW, work) == 20 &&
              offsetof(MonitorInfoExW, device) == 40);
static_assert(sizeof(NotifyIconDataW) == 976 && offsetof(NotifyIconDataW, window) == 8 &&
              offsetof(NotifyIconDataW, icon) == 32 && offsetof(NotifyIconDataW, tip) == 40 &&
              offsetof(NotifyIconDataW, info) == 304 && offsetof(NotifyIconDataW, guidItem) == 952 &&
              offsetof(NotifyIconDataW, balloonIcon) == 968);
static_assert(sizeof(Win32Message) == 48 && offsetof(Win32Message, wParam) == 16 &&
              offsetof(Win32Message, time) == 32 && offsetof(Win32Message, point) == 36);
static_assert(sizeof(PhysicalMonitor) == sizeof(Win32Handle) + 256);  // 264 bytes on x64
static_assert(sizeof(DisplayConfigPathInfo) == 72 && offsetof(DisplayConfigPathInfo, targetInfo) == 20);
static_assert(sizeof(DisplayConfigModeInfo) == 64);
static_assert(sizeof(DisplayConfigDeviceInfoHeader) == 20);
static_assert(sizeof(DisplayConfigTargetDeviceName) == 420 &&
              offsetof(DisplayConfigTargetDeviceName, monitorDevicePath) == 164);
static_assert(sizeof(DisplayConfigGetAdvancedColorInfo) == 32);

}  // namespace dravolin
