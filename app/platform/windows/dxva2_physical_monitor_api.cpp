#include "platform/windows/dxva2_physical_monitor_api.h"

namespace dravolin {
namespace {

// Runs one call; an entry point that cannot be bound counts as a failed call.
template <class Call>
bool succeeded(Call call) {
  try {
    return call() != 0;
  } catch (const Win32BindingError&) {
    return false;
  }
}

}  // namespace

Dxva2PhysicalMonitorApi::Dxva2PhysicalMonitorApi(std::shared_ptr<Win32Api> win32)
    : win32_(std::move(win32)), allocator_(*win32_) {}

DisplayHandle Dxva2PhysicalMonitorApi::monitorFromRect(const DesktopRect& rect) {
  const Win32Rect native{rect.left, rect.top, rect.right, rect.bottom};
  try {
    return win32_->monitorFromRect(&native, kMonitorDefaultToNull);
  } catch (const Win32BindingError&) {
    return 0;
  }
}

bool Dxva2PhysicalMonitorApi::numberOfPhysicalMonitors(DisplayHandle display, std::uint32_t& count) {
  return succeeded([&] { return win32_->getNumberOfPhysicalMonitors(display, &count); });
}

bool Dxva2PhysicalMonitorApi::physicalMonitors(DisplayHandle display, std::span<PhysicalMonitorHandle> handles) {
  WinBuffer<PhysicalMonitor> array(allocator_, handles.size());
  const bool ok = succeeded(
      [&] { return win32_->getPhysicalMonitors(display, static_cast<std::uint32_t>(array.size()), array.data()); });
  // Also on failure: whatever the call opened is handed over, so the caller can destroy it.
  for (std::size_t i = 0; i < handles.size(); ++i) handles[i] = array[i].handle;
  return ok;
}

void Dxva2PhysicalMonitorApi::destroyPhysicalMonitor(PhysicalMonitorHandle handle) {
  succeeded([&] { return win32_->destroyPhysicalMonitor(handle); });
}

bool Dxva2PhysicalMonitorApi::getVcpFeatureAndReply(PhysicalMonitorHandle handle, std::uint8_t code,
                                                    std::uint32_t& current, std::uint32_t& maximum) {
  std::uint32_t type = 0;
  return succeeded([&] { return win32_->getVcpFeatureAndReply(handle, code, &type, &current, &maximum); });
}

bool Dxva2PhysicalMonitorApi::setVcpFeature(PhysicalMonitorHandle handle, std::uint8_t code, std::uint32_t value) {
  return succeeded([&] { return win32_->setVcpFeature(handle, code, value); });
}

}  // namespace dravolin
