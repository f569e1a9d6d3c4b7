#pragma once

#include <functional>
#include <optional>

#include "features/monitors/model/monitor.h"
#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// Current value of a VCP code, or none when the caller has no value for it (not read yet,
// read failed, or a code the caller does not watch).
using VcpValueLookup = std::function<std::optional<int>(int code)>;

// What dependency conditions may look at: the monitor, the values the caller knows and the
// traits of the monitor's model table. Built per evaluation; it holds no state of its own.
class VcpStateView {
 public:
  // `traits` belongs to a model table, which lives for the whole run.
  VcpStateView(Monitor monitor, VcpValueLookup lookup, const VcpSpecTraits& traits);
  VcpStateView(Monitor, VcpValueLookup, VcpSpecTraits&&) = delete;

  [[nodiscard]] const Monitor& monitor() const { return monitor_; }
  [[nodiscard]] const VcpSpecTraits& traits() const { return *traits_; }
  [[nodiscard]] std::optional<int> operator[](int code) const;

  // Whether HDR is active on the monitor: Windows reports it on, PIP/PBP (0xA5) is not on,
  // and the HDR gate code, when the model has one, does not read a value that rules HDR out.
  [[nodiscard]] bool hdrEnabled() const;

 private:
  Monitor monitor_;
  VcpValueLookup lookup_;
  const VcpSpecTraits* traits_;
};

}  // namespace dravolin
