#include "features/controls/rows/continuous_control.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

std::uint32_t clampToRange(const ContinuousRange& range, double value) {
  const double low = std::max(0, range.minimum);
  const double high = std::max(low, static_cast<double>(range.maximum));
  return static_cast<std::uint32_t>(std::clamp(value, low, high));
}

}  // namespace

std::optional<std::uint32_t> continuousDivisions(const ContinuousRange& range) {
  if (range.step < 1) return std::nullopt;
  const auto divisions = range.maximum / static_cast<std::uint32_t>(range.step);
  return divisions < 1 ? std::nullopt : std::optional(divisions);
}

std::uint32_t snapContinuous(const ContinuousRange& range, double position) {
  if (range.step < 1) return clampToRange(range, std::round(position));
  const double steps = std::round((position - range.minimum) / range.step);
  return clampToRange(range, range.minimum + range.step * steps);
}

std::optional<std::uint32_t> stepContinuous(const ContinuousRange& range, std::uint32_t value, int direction) {
  const double next = static_cast<double>(value) + static_cast<double>(direction) * std::max(1, range.step);
  const auto clamped = clampToRange(range, next);
  return clamped == value ? std::nullopt : std::optional(clamped);
}

}  // namespace dravolin
