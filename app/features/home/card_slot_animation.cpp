#include "features/home/card_slot_animation.h"

#include <algorithm>

namespace dravolin {

double easeOutCubic(double t) {
  const double rest = 1 - std::clamp(t, 0.0, 1.0);
  return 1 - rest * rest * rest;
}

void CardSlotAnimation::retarget(const CardSlot& slot, TimePoint now) {
  if (slot == to_) return;
  from_ = valueAt(now);
  to_ = slot;
  start_ = now;
  started_ = true;
}

double CardSlotAnimation::progressAt(TimePoint now) const {
  if (!started_) return 1;
  const auto elapsed = std::chrono::duration<double>(now - start_);
  return std::clamp(elapsed / std::chrono::duration<double>(kCardSlotAnimationDuration), 0.0, 1.0);
}

CardSlot CardSlotAnimation::valueAt(TimePoint now) const {
  const double t = progressAt(now);
  if (t >= 1) return to_;
  const double e = easeOutCubic(t);
  const auto lerp = [e](double a, double b) { return a + (b - a) * e; };
  return {lerp(from_.column, to_.column), lerp(from_.row, to_.row), lerp(from_.depth, to_.depth)};
}

bool CardSlotAnimation::isRunning(TimePoint now) const { return progressAt(now) < 1; }

}  // namespace dravolin
