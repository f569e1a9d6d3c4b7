#include "features/home/card_perspective.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

constexpr double kPerspective = 0.0015;
constexpr double kColumnSpacing = 380;
constexpr double kRowSpacing = 340;
constexpr double kStackLift = 55;
constexpr double kDepthPerDistance = 170;
constexpr double kDepthPerStackLevel = 100;
constexpr double kTurnPerColumn = 0.42;

}  // namespace

CardPlacement cardPlacementFor(const CardSlot& slot, double cardWidth, double cardHeight) {
  const double gx = slot.column;
  const double gy = slot.row;
  const double k = slot.depth;
  CardPlacement placement;
  placement.distance = std::abs(gx) + std::abs(gy);
  placement.focus = std::clamp(1 - placement.distance, 0.0, 1.0);
  placement.scale = std::clamp((1 - 0.08 * std::abs(gx) - 0.22 * std::abs(gy)) * (1 - 0.06 * k), 0.4, 1.0);
  placement.opacity = std::clamp((1 - 0.28 * placement.distance) * (1 - 0.18 * k), 0.15, 1.0);

  Matrix4 perspective = Matrix4::identity();
  perspective.m[3][2] = kPerspective;
  const Matrix4 translation =
      Matrix4::translation(kColumnSpacing * gx, kRowSpacing * gy - kStackLift * k * placement.focus,
                           kDepthPerDistance * placement.distance + kDepthPerStackLevel * k);
  const Matrix4 about = perspective * translation * Matrix4::rotationY(-kTurnPerColumn * gx) *
                        Matrix4::scaling(placement.scale, placement.scale, 1);
  const double cx = cardWidth / 2;
  const double cy = cardHeight / 2;
  placement.transform = Matrix4::translation(cx, cy, 0) * about * Matrix4::translation(-cx, -cy, 0);
  placement.transform.m[2] = {0, 0, 1, 0};
  return placement;
}

}  // namespace dravolin
