#pragma once

#include <cstddef>
#include <functional>

namespace dravolin {

// Where the scene places a monitor card: column and row relative to the selected monitor's
// group, depth = place in its group's stack (0 in front).
struct CardSlot {
  double column = 0;
  double row = 0;
  double depth = 0;

  // Numeric comparison: a NaN field never equals anything, -0 equals +0.
  friend bool operator==(const CardSlot&, const CardSlot&) = default;
};

}  // namespace dravolin

template <>
struct std::hash<dravolin::CardSlot> {
  std::size_t operator()(const dravolin::CardSlot& slot) const noexcept {
    // -0 and +0 are equal, so they must hash alike.
    const auto field = [](double value) { return std::hash<double>{}(value == 0 ? 0.0 : value); };
    std::size_t seed = field(slot.column);
    for (double value : {slot.row, slot.depth})
      seed ^= field(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
  }
};
