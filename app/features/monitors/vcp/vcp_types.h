#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/async/result.h"

namespace dravolin {

// Lower runs first.
enum class VcpPriority { high, normal, low };

struct VcpReadResult {
  std::uint32_t value = 0;    // 0 on failure
  std::uint32_t maximum = 0;  // 0 on failure
  bool ok = false;
  std::optional<std::string> error;  // none on success

  friend bool operator==(const VcpReadResult&, const VcpReadResult&) = default;
};

// Whether the monitor took the command. DDC/CI has no reply to a write, so `ok` means the
// command went out on the bus, not that the monitor accepted the value: only a read tells.
struct VcpWriteResult {
  bool ok = false;
  std::optional<std::string> error;  // none on success

  friend bool operator==(const VcpWriteResult&, const VcpWriteResult&) = default;
};

// "0x10": how failure texts name a VCP code.
inline std::string vcpCodeText(std::uint8_t code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[code >> 4], kDigits[code & 0x0F]};
}

// The error a cancelled operation completes with; screens drop it silently.
inline Error vcpCancelledError(const std::string& tag) {
  return Error::cancelled("VcpCancelledException(tag=" + tag + ")");
}

}  // namespace dravolin
