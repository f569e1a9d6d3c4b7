#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/monitors/specs/vcp_spec.h"

namespace dravolin {

// A write of `triggerCode` also writes `value` to `vcpCode` while `vcpCode`'s cached value is
// one of `whenValues`.
struct VcpWriteSideEffectRule {
  std::string ruleId;
  int triggerCode = 0;
  int vcpCode = 0;
  int value = 0;
  std::set<int> whenValues;
};

// A further write that a write implies.
struct VcpWriteSideEffect {
  std::string ruleId;
  int value = 0;
  int vcpCode = 0;
  friend bool operator==(const VcpWriteSideEffect&, const VcpWriteSideEffect&) = default;
};

const std::vector<VcpWriteSideEffectRule>& kVcpWriteSideEffectRules();

// The cached value of a code, or none when nothing is cached.
using VcpCachedValueReader = std::function<std::optional<int>(int code)>;

// The writes implied by writing `code` on a monitor with `spec`. A rule applies only where the
// model has both codes and its option list offers the value to write.
std::vector<VcpWriteSideEffect> resolveWriteSideEffects(const VcpCachedValueReader& readCached,
                                                        const VcpSpec& spec, int code);

}  // namespace dravolin
