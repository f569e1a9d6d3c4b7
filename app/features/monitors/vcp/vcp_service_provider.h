#pragma once

#include <memory>

#include "core/loop/event_loop_provider.h"
#include "core/providers/provider_container.h"
#include "features/monitors/vcp/after_delay_for_write.h"
#include "features/monitors/vcp/threaded_vcp_service.h"
#include "features/monitors/vcp/vcp_cache_provider.h"
#include "features/monitors/vcp/vcp_transport.h"

namespace dravolin {

// How the application reaches its monitors: the platform (or the simulated fleet) supplies it.
inline const Provider<VcpTransport> vcpTransportProvider{
    "vcpTransportProvider", [](ProviderContainer&) -> std::shared_ptr<VcpTransport> {
      throw UnimplementedError("vcpTransportProvider must be overridden");
    }};

// One service, so a single gate orders the traffic to all monitors. Every screen shows a
// written value at once; when the write fails, whoever made it, the value is dropped from
// `cache`, so the screens read what the monitor really has instead of showing what it never took.
inline std::shared_ptr<VcpService> createVcpService(EventLoop& loop, std::shared_ptr<VcpTransport> transport,
                                                    std::weak_ptr<VcpCacheController> cache = {}) {
  return std::make_shared<ThreadedVcpService>(
      loop, std::move(transport),
      [](const Monitor& monitor, std::uint8_t code, std::uint32_t value) {
        return afterDelayForWrite(code, value, monitor);
      },
      [cache = std::move(cache)](const Monitor& monitor, std::uint8_t code) {
        if (const auto values = cache.lock()) values->invalidate(monitor.id, code);
      });
}

inline const Provider<VcpService> vcpServiceProvider{
    "vcpServiceProvider", [](ProviderContainer& container) {
      return createVcpService(container.read(eventLoopProvider), container.readShared(vcpTransportProvider),
                              container.readShared(vcpCacheProvider));
    }};

}  // namespace dravolin
