#pragma once

#include <chrono>

#include "core/loop/event_loop.h"
#include "features/monitors/grouping/card_slot.h"

namespace dravolin {

inline constexpr std::chrono::milliseconds kCardSlotAnimationDuration{420};

// 1 − (1 − t)³: fast start, gentle landing.
double easeOutCubic(double t);

// The glide of one card between slots. A new card stands at its slot at once; a later slot
// change glides from wherever the card is at that moment (also mid-glide) to the new slot in
// kCardSlotAnimationDuration. Times come from the caller, normally EventLoop::now().
class CardSlotAnimation {
 public:
  explicit CardSlotAnimation(const CardSlot& slot) : from_(slot), to_(slot) {}

  // The card was rebuilt with `slot`; an unchanged slot leaves a running glide alone.
  void retarget(const CardSlot& slot, TimePoint now);

  // The card's slot values at `now`: column, row and depth as they move.
  [[nodiscard]] CardSlot valueAt(TimePoint now) const;
  [[nodiscard]] bool isRunning(TimePoint now) const;
  [[nodiscard]] const CardSlot& target() const { return to_; }

 private:
  // 0 at the start of the glide, 1 at its end (and when standing still).
  [[nodiscard]] double progressAt(TimePoint now) const;

  CardSlot from_;
  CardSlot to_;
  TimePoint start_{};
  bool started_ = false;
};

}  // namespace dravolin
