#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "features/monitors/vcp/vcp_types.h"
#include "platform/linux/ddc/i2c_device.h"

namespace dravolin {

// Where a channel gets its time from. Tests pass a virtual clock whose sleep only moves time
// on, so the protocol's pauses cost nothing.
struct DdcCiTiming {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  Clock now;
  Sleep sleep;

  static DdcCiTiming real();
};

// Get and Set VCP Feature with one monitor over an open I2C adapter. Blocking, for worker
// threads; one call at a time per adapter, as the adapter itself demands.
//
// Transient failures (a null message, a NACK or other transfer fault, a garbled or stale
// reply) are retried a few times; an unsupported code and faults that retrying cannot cure
// are not. No new attempt starts once kRetryBudget has passed, so even a slow monitor is
// given up on within the budget plus one exchange. Never throws: every failure comes back as
// a readable text.
class DdcCiChannel {
 public:
  static constexpr int kAttempts = 3;
  // The monitor needs this long between a request and its reply...
  static constexpr std::chrono::milliseconds kReplyDelay{40};
  // ...and this long after a command before the next one.
  static constexpr std::chrono::milliseconds kCommandSpacing{50};
  // A monitor that answered with a null message is busy; give it longer.
  static constexpr std::chrono::milliseconds kBusyPause{100};
  static constexpr std::chrono::milliseconds kRetryBudget{1500};

  explicit DdcCiChannel(I2cDevice& device, DdcCiTiming timing = DdcCiTiming::real());

  VcpReadResult readVcp(std::uint8_t code);
  // Values are 16 bits on the wire; a larger one fails rather than being cut.
  VcpWriteResult writeVcp(std::uint8_t code, std::uint32_t value);

 private:
  I2cDevice& device_;
  DdcCiTiming timing_;
};

}  // namespace dravolin
