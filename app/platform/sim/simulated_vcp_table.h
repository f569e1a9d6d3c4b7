#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

// The VCP codes a simulated monitor answers, with their maxima, factory values and the values
// it accepts: derived from the model's table (what the real monitor implements), or
// a fixed set of standard MCCS codes for a monitor of another maker.

namespace dravolin {

enum class SimulatedAccess { readWrite, readOnly, writeOnly };

enum class SimulatedValueKind {
  range,      // 0 ... maximum (continuous)
  options,    // one of a list
  composite,  // sub-fields packed into bit fields
  reading,    // measured or counted by the monitor itself; never written
};

struct SimulatedSubField {
  std::uint32_t mask = 0;
  std::uint32_t shift = 0;
  std::set<std::uint32_t> options{};  // empty: any value from `min` to `max`
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  friend bool operator==(const SimulatedSubField&, const SimulatedSubField&) = default;
};

struct SimulatedVcpCode {
  std::uint8_t code = 0;
  SimulatedAccess access = SimulatedAccess::readWrite;
  SimulatedValueKind kind = SimulatedValueKind::range;
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 0;       // reported with every read (the largest option for a list)
  std::uint32_t defaultValue = 0;  // factory value
  std::set<std::uint32_t> options{};
  std::vector<SimulatedSubField> subFields{};
  friend bool operator==(const SimulatedVcpCode&, const SimulatedVcpCode&) = default;
};

using SimulatedVcpTable = std::map<std::uint8_t, SimulatedVcpCode>;

// MCCS 2.2, what 0xDF reports.
inline constexpr std::uint32_t kSimulatedMccsVersion = 0x0202;

// What the monitor keeps when `value` is written, or none when it ignores the write: a range
// clamps to its bounds (monitors saturate rather than refuse), a list value must be listed,
// a composite needs every sub-field valid and no bits outside them. Readings take nothing.
std::optional<std::uint32_t> acceptedValue(const SimulatedVcpCode& code, std::uint32_t value);

// Every entry of the model (a procedure's extra read codes included) plus the MCCS version.
SimulatedVcpTable simulatedVcpTableForSpec(const VcpSpec& spec);

// A monitor of another maker: brightness, contrast, colour preset and gains, input, volume,
// power mode, the restore commands and the MCCS version.
SimulatedVcpTable simulatedGenericVcpTable();

}  // namespace dravolin
