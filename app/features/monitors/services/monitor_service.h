#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/future.h"
#include "core/providers/provider_container.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// Produces the list of attached monitors. Each platform has one implementation, made by its
// `createMonitorService()`; the simulated fleet and tests have their own.
class MonitorService {
 public:
  virtual ~MonitorService() = default;

  // Every display in enumeration order, possibly none. Problems with a single display give
  // default field values; only a failure of the whole enumeration is an error.
  virtual Future<std::vector<Monitor>> enumerateMonitors() = 0;

  // Why an enumeration that finds no monitor finds none, in the back-end's own words; empty
  // when the back-end cannot tell.
  [[nodiscard]] virtual std::string noMonitorsReason() const { return {}; }
};

// The platform layer overrides this with its `createMonitorService()` at start-up.
inline const Provider<MonitorService> monitorServiceProvider{
    "monitorServiceProvider", [](ProviderContainer&) -> std::shared_ptr<MonitorService> {
      throw UnimplementedError("monitorServiceProvider must be overridden");
    }};

}  // namespace dravolin
