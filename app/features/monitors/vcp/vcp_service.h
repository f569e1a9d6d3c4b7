#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/async/future.h"
#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {

// All DDC/CI traffic of the application. Reads and writes report failures (a time-out included) in
// their result; the screens act on read failures, and the application's service drops the cached
// value of a write that failed (see createVcpService), so it is read again. Queued reads can be
// cancelled by tag (callers pass the cache key) when nobody wants them any more.
class VcpService {
 public:
  virtual ~VcpService() = default;

  virtual Future<VcpReadResult> read(const Monitor& monitor, std::uint8_t code, VcpPriority priority,
                                     std::optional<std::string> tag) = 0;
  virtual Future<VcpWriteResult> write(const Monitor& monitor, std::uint8_t code, std::uint32_t value,
                                       VcpPriority priority) = 0;
  virtual std::size_t cancelByTag(const std::string& tag) = 0;
};

}  // namespace dravolin
