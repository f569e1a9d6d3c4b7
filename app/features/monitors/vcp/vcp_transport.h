#pragma once

#include <cstdint>

#include "features/monitors/model/monitor.h"
#include "features/monitors/vcp/vcp_types.h"

namespace dravolin {

// Blocking DDC/CI access to one physical monitor, called only on worker threads with a copy
// of the monitor's record from the latest enumeration. How the monitor is found from it is
// the back-end's business. Failures are values that carry their text, for reads and writes
// alike, worded by the back-end.
class VcpTransport {
 public:
  virtual ~VcpTransport() = default;
  virtual VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) = 0;
  virtual VcpWriteResult writeVcpSync(const Monitor& monitor, std::uint8_t code, std::uint32_t value) = 0;
};

}  // namespace dravolin
