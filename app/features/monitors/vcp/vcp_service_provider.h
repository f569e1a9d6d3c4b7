#pragma once

#include <memory>

#include "core/loop/event_loop_provider.h"
#include "core/providers/provider_container.h"
#include "features/monitors/vcp/after_delay_for_write.h"
#include "features/monitors/vcp/threaded_vcp_service.h"
#include "features/monitors/vcp/vcp_transport.h"

namespace dravolin {

// How the application reaches its monitors: the platform (or the simulated fleet) supplies it.
inline const Provider<VcpTransport> vcpTransportProvider{
    "vcpTransportProvider", [](ProviderContainer&) -> std::shared_ptr<VcpTransport> {
      throw UnimplementedError("vcpTransportProvider must be overridden");
    }};

// One service, so a single gate orders the traffic to all monitors.
inline std::shared_ptr<VcpService> createVcpService(EventLoop& loop, std::shared_ptr<VcpTransport> transport) {
  return std::make_shared<ThreadedVcpService>(loop, std::move(transport), [](const Monitor& monitor, std::uint8_t code,
                                                                           std::uint32_t value) {
    return afterDelayForWrite(code, value, monitor);
  });
}

inline const Provider<VcpService> vcpServiceProvider{
    "vcpServiceProvider", [](ProviderContainer& container) {
      return createVcpService(container.read(eventLoopProvider), container.readShared(vcpTransportProvider));
    }};

}  // namespace dravolin
