#pragma once

#include <cstdint>

#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {

// Blocking DDC/CI access to one physical monitor, called only on worker threads. Failures
// are values that carry their text, for reads and writes alike.
class VcpTransport {
 public:
  virtual ~VcpTransport() = default;
  virtual VcpReadResult readVcpSync(MonitorCoord coord, std::uint8_t code) = 0;
  virtual VcpWriteResult writeVcpSync(MonitorCoord coord, std::uint8_t code, std::uint32_t value) = 0;
};

}  // namespace dravolin
