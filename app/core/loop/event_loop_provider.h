#pragma once

#include <memory>

#include "core/loop/event_loop.h"
#include "core/providers/provider_container.h"

namespace dravolin {

// The loop that owns all application state; start-up supplies the application's loop and
// tests a ManualEventLoop. Controllers read it to start timers and settle futures.
inline const Provider<EventLoop> eventLoopProvider{"eventLoopProvider",
                                                   [](ProviderContainer&) -> std::shared_ptr<EventLoop> {
                                                     throw UnimplementedError("eventLoopProvider must be overridden");
                                                   }};

}  // namespace dravolin
