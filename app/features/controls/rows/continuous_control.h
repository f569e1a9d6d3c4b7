#pragma once

#include <cstdint>
#include <optional>

namespace dravolin {

// The slider, −/+ buttons and number field of a continuous setting in a category card: the
// slider snaps to the setting's step, the buttons move by it, and everything stays within
// minimum…maximum (the monitor's own maximum when it reported one).
struct ContinuousRange {
  int minimum = 0;
  int step = 1;
  std::uint32_t maximum = 0;
};

// maximum ÷ step when the step is at least 1 and that leaves at least one division; else none
// (a continuous slider).
std::optional<std::uint32_t> continuousDivisions(const ContinuousRange& range);

// A slider position as the value to report: the nearest step from the minimum (halves away
// from zero), clamped to the range.
std::uint32_t snapContinuous(const ContinuousRange& range, double position);

// The value a −/+ tap leads to, or none when it would not change `value`.
std::optional<std::uint32_t> stepContinuous(const ContinuousRange& range, std::uint32_t value, int direction);

}  // namespace dravolin
