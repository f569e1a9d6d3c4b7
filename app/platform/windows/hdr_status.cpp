#include "platform/windows/hdr_status.h"

#include <cstdint>

#include "platform/windows/utf16_strings.h"

namespace dravolin {
namespace {

constexpr std::uint32_t kAdvancedColorEnabledBit = 0x2;

template <class Request>
void address(Request& request, std::uint32_t type, const DisplayConfigPathTargetInfo& target) {
  request.header.type = type;
  request.header.size = sizeof(Request);
  request.header.adapterId = target.adapterId;
  request.header.id = target.id;
}

}  // namespace

HdrStatusMap queryHdrStatusForActiveMonitors(Win32Api& win32, WinAllocator& allocator) {
  HdrStatusMap statuses;
  std::uint32_t pathCount = 0;
  std::uint32_t modeCount = 0;
  if (win32.getDisplayConfigBufferSizes(kQdcOnlyActivePaths, &pathCount, &modeCount) != 0 || pathCount == 0) {
    return statuses;
  }
  WinBuffer<DisplayConfigPathInfo> paths(allocator, pathCount);
  WinBuffer<DisplayConfigModeInfo> modes(allocator, modeCount);
  if (win32.queryDisplayConfig(kQdcOnlyActivePaths, &pathCount, paths.data(), &modeCount, modes.data(), nullptr) != 0) {
    return statuses;
  }
  for (std::uint32_t i = 0; i < pathCount && i < paths.size(); ++i) {
    const auto& target = paths[i].targetInfo;
    WinBuffer<DisplayConfigTargetDeviceName> name(allocator, 1);
    address(name[0], kDisplayConfigGetTargetName, target);
    if (win32.displayConfigGetDeviceInfo(&name[0].header) != 0) continue;
    auto devicePath = wcharArrayToString(name[0].monitorDevicePath);
    if (devicePath.empty()) continue;

    WinBuffer<DisplayConfigGetAdvancedColorInfo> color(allocator, 1);
    address(color[0], kDisplayConfigGetAdvancedColorInfo, target);
    if (win32.displayConfigGetDeviceInfo(&color[0].header) != 0) continue;
    statuses[std::move(devicePath)] = HdrStatus{(color[0].value & kAdvancedColorEnabledBit) != 0};
  }
  return statuses;
}

std::string lowerCaseDevicePath(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

HdrStatusMap withLowerCaseKeys(const HdrStatusMap& statuses) {
  HdrStatusMap lower;
  for (const auto& [path, status] : statuses) lower[lowerCaseDevicePath(path)] = status;
  return lower;
}

}  // namespace dravolin
