#pragma once

#include <cmath>
#include <map>
#include <optional>

#include "features/monitors/rules/vcp_state_view.h"

namespace dravolin::testing {

// The monitor state one test case looks at: the values read so far and what Windows reports.
struct MonitorState {
  std::map<int, int> values = {};
  double refreshRate = 0;
  bool hdr = false;
};

inline VcpStateView viewOf(const MonitorState& state, const VcpSpecTraits& traits) {
  Monitor monitor;
  monitor.refreshRate = state.refreshRate;
  monitor.hdrEnabled = state.hdr;
  return VcpStateView(
      monitor,
      [values = state.values](int code) -> std::optional<int> {
        const auto found = values.find(code);
        if (found == values.end()) return std::nullopt;
        return found->second;
      },
      traits);
}

}  // namespace dravolin::testing
