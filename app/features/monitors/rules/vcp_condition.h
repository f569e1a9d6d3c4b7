#pragma once

#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "features/monitors/rules/vcp_state_view.h"

namespace dravolin {

// The outcome of a condition: true, false, or none while a value it needs is not known yet.
// An undecided condition never locks a control.
using VcpConditionResult = std::optional<bool>;

class VcpCondition {
 public:
  virtual ~VcpCondition() = default;
  [[nodiscard]] virtual VcpConditionResult evaluate(const VcpStateView& view) const = 0;

 protected:
  VcpCondition() = default;
  VcpCondition(const VcpCondition&) = default;
  VcpCondition& operator=(const VcpCondition&) = default;
};

using VcpConditionPtr = std::shared_ptr<const VcpCondition>;

// view[code] == value.
class VcpValueEquals final : public VcpCondition {
 public:
  VcpValueEquals(int code, int value) : code_(code), value_(value) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  int code_;
  int value_;
};

// view[code] is one of `values`.
class VcpValueIn final : public VcpCondition {
 public:
  VcpValueIn(int code, std::set<int> values) : code_(code), values_(std::move(values)) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  int code_;
  std::set<int> values_;
};

// The negation of `inner`; undecided stays undecided.
class VcpNot final : public VcpCondition {
 public:
  explicit VcpNot(VcpConditionPtr inner) : inner_(std::move(inner)) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  VcpConditionPtr inner_;
};

// True while HDR is active, for the codes the model locks under HDR; false for other codes.
class HdrLockedCondition final : public VcpCondition {
 public:
  explicit HdrLockedCondition(int code) : code_(code) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  int code_;
};

// True while a row of the model's lock table for `locker` locks `target` at the locker's
// current value; false when the table has no such row.
class LockedByCondition final : public VcpCondition {
 public:
  LockedByCondition(int target, int locker) : target_(target), locker_(locker) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  int target_;
  int locker_;
};

// True while a mutual-exclusion partner of `code` is away from its off value.
class MutuallyExcludedCondition final : public VcpCondition {
 public:
  explicit MutuallyExcludedCondition(int code) : code_(code) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  int code_;
};

// The monitor runs at `minHz` or more. A rate of 0 or below means the rate is unknown.
class RefreshRateAtLeastCondition final : public VcpCondition {
 public:
  explicit RefreshRateAtLeastCondition(double minHz) : minHz_(minHz) {}
  [[nodiscard]] VcpConditionResult evaluate(const VcpStateView& view) const override;

 private:
  double minHz_;
};

}  // namespace dravolin
