#pragma once

#include <memory>
#include <string>

#include "core/loop/manual_event_loop.h"
#include "fake_vcp_service.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/vcp/vcp_cache_controller.h"

namespace dravolin::testing {

// A monitor of the maker's `model` (or any other name, which gets the default settings table)
// that answers DDC/CI.
inline Monitor monitorOf(const std::string& id, const std::string& model, bool hdr = false) {
  Monitor monitor;
  monitor.id = id;
  monitor.name = model;
  monitor.manufacturerId = model.rfind("DELL", 0) == 0 ? "DEL" : "ORV";
  monitor.ddcCiSupported = true;
  monitor.hdrEnabled = hdr;
  monitor.size = {2560, 1440};
  return monitor;
}

inline const VcpSpec& specOf(const Monitor& monitor) { return resolveVcpSpec(monitor.name, monitor.manufacturerId); }

// A loop on virtual time, the real cache and a VCP service whose reads the test settles.
struct VcpStack {
  ManualEventLoop loop;
  std::shared_ptr<VcpCacheController> cache = std::make_shared<VcpCacheController>(loop);
  std::shared_ptr<fakes::FakeVcpService> service = std::make_shared<fakes::FakeVcpService>(loop);
  bool cardVisible = true;

  [[nodiscard]] std::optional<VcpCacheEntry> entry(const Monitor& monitor, int code) const {
    return cache->read(monitor.id, code);
  }
};

}  // namespace dravolin::testing
