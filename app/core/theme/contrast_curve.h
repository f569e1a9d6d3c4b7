#pragma once

namespace dravolin {

// The contrast ratio a colour role asks for, as a function of the scheme's contrast level:
// given at levels -1, 0, 0.5 and 1, interpolated linearly between them.
struct ContrastCurve {
  double low = 1.0;
  double normal = 1.0;
  double medium = 1.0;
  double high = 1.0;

  constexpr double at(double level) const {
    if (level <= -1.0) return low;
    if (level < 0.0) return lerp(low, normal, level + 1.0);
    if (level < 0.5) return lerp(normal, medium, level / 0.5);
    if (level < 1.0) return lerp(medium, high, (level - 0.5) / 0.5);
    return high;
  }

 private:
  static constexpr double lerp(double from, double to, double amount) { return from + (to - from) * amount; }
};

}  // namespace dravolin
