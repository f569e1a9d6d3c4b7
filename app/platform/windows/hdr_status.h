#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/windows/win32_api.h"
#include "platform/windows/win_allocator.h"

namespace dravolin {

struct HdrStatus {
  bool advancedColorEnabled = false;
  friend bool operator==(const HdrStatus&, const HdrStatus&) = default;
};

// Keyed by the monitor device path of each active display path.
using HdrStatusMap = std::map<std::string, HdrStatus>;

// Whether Windows drives each active display path with advanced colour (HDR). Blocking; runs
// on the loop thread. Every failing call leaves its path (or the whole map) out, so missing
// information reads as HDR off; only a failed allocation throws (HeapAllocError).
HdrStatusMap queryHdrStatusForActiveMonitors(Win32Api& win32, WinAllocator& allocator);

// A display path's device path and the monitor's interface path name the same device but may
// differ in letter case, so both sides are compared lower-cased (device paths are ASCII).
std::string lowerCaseDevicePath(std::string_view path);
HdrStatusMap withLowerCaseKeys(const HdrStatusMap& statuses);

}  // namespace dravolin
