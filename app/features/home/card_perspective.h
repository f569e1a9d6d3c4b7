#pragma once

#include "features/home/matrix4.h"
#include "features/monitors/grouping/card_slot.h"

namespace dravolin {

// The picture of a monitor card, in logical pixels.
inline constexpr double kMonitorCardWidth = 420;
inline constexpr double kMonitorCardHeight = 285;

// How a card at a (possibly moving) slot is drawn.
struct CardPlacement {
  double distance = 0;  // |column| + |row|
  double focus = 0;     // 1 for the selected stack, 0 from the neighbours on
  double scale = 1;     // 0.4…1
  double opacity = 1;   // 0.15…1
  // About the card's top-left corner, pivoting on its centre; see cardPlacementFor.
  Matrix4 transform;
};

// Neighbouring stacks sit 380 pixels to the side or 340 above or below, recede and turn
// towards the centre; inside the selected stack every card behind the front one is raised by
// 55 pixels and pushed back by 100, so the stack fans out upwards.
//
// The transform is perspective × translation × rotation about y × scale, applied about the
// card's centre. Its z row is replaced by (0 0 1 0): the card is flat, so depth only feeds the
// perspective division, and a z output would make the scene graph clip the near half of a
// turned card. x, y and w of every point on the card are unchanged by that.
CardPlacement cardPlacementFor(const CardSlot& slot, double cardWidth = kMonitorCardWidth,
                               double cardHeight = kMonitorCardHeight);

}  // namespace dravolin
