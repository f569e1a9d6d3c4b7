#include "features/monitors/rules/vcp_condition.h"

namespace dravolin {

VcpConditionResult VcpValueEquals::evaluate(const VcpStateView& view) const {
  const auto v = view[code_];
  if (!v) return std::nullopt;
  return *v == value_;
}

VcpConditionResult VcpValueIn::evaluate(const VcpStateView& view) const {
  const auto v = view[code_];
  if (!v) return std::nullopt;
  return values_.contains(*v);
}

VcpConditionResult VcpNot::evaluate(const VcpStateView& view) const {
  const auto inner = inner_->evaluate(view);
  if (!inner) return std::nullopt;
  return !*inner;
}

VcpConditionResult HdrLockedCondition::evaluate(const VcpStateView& view) const {
  if (!view.traits().hdrLockedCodes.contains(code_)) return false;
  return view.hdrEnabled();
}

VcpConditionResult LockedByCondition::evaluate(const VcpStateView& view) const {
  bool hasRow = false;
  for (const auto& row : view.traits().lockTable) {
    if (row.code == locker_ && row.targets.contains(target_)) hasRow = true;
  }
  // Without a row nothing can lock, so the locker's value does not matter.
  if (!hasRow) return false;
  const auto v = view[locker_];
  if (!v) return std::nullopt;
  for (const auto& row : view.traits().lockTable) {
    if (row.code == locker_ && row.targets.contains(target_) && row.locksAt(*v)) return true;
  }
  return false;
}

VcpConditionResult MutuallyExcludedCondition::evaluate(const VcpStateView& view) const {
  bool known = false;
  bool involved = false;
  for (const auto& exclusion : view.traits().mutualExclusions) {
    int partner = 0;
    if (exclusion.first == code_) {
      partner = exclusion.second;
    } else if (exclusion.second == code_) {
      partner = exclusion.first;
    } else {
      continue;
    }
    involved = true;
    const auto p = view[partner];
    if (!p) continue;
    if (*p != exclusion.offValue) return true;
    known = true;
  }
  if (known) return false;
  // A partner exists but has not been read yet.
  if (involved) return std::nullopt;
  return false;
}

VcpConditionResult RefreshRateAtLeastCondition::evaluate(const VcpStateView& view) const {
  const double rate = view.monitor().refreshRate;
  if (rate <= 0) return std::nullopt;
  // A rate that is not a number fails both comparisons and so counts as too low.
  return rate >= minHz_;
}

}  // namespace dravolin
