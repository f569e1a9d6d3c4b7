#pragma once

#include <memory>

#include "core/loop/event_loop_provider.h"
#include "features/monitors/providers/monitors_controller.h"
#include "features/monitors/vcp/vcp_cache_controller.h"

namespace dravolin {

inline const Provider<VcpCacheController> vcpCacheProvider{
    "vcpCacheProvider", [](ProviderContainer& container) {
      auto cache = std::make_shared<VcpCacheController>(container.read(eventLoopProvider));
      cache->clearOnEveryMonitorList(container.read(monitorsProvider));
      return cache;
    }};

}  // namespace dravolin
