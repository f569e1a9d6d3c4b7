#include "features/home/quick_settings_position_controller.h"

#include <algorithm>
#include <cmath>

namespace dravolin {
namespace {

// std::clamp requires lower <= upper; a window smaller than the card inverts the range.
double clampToRange(double value, double lower, double upper) { return std::max(lower, std::min(value, upper)); }

// A pointer delta that is not a number would poison the stored place for the rest of the run.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

void QuickSettingsPositionController::applyDelta(PointF delta, PointF defaultPosition, double maxX, double maxY,
                                                 double minY) {
  const PointF base = state_.value().value_or(defaultPosition);
  state_.set(PointF{clampToRange(base.x + finiteOrZero(delta.x), 0, maxX),
                    clampToRange(base.y + finiteOrZero(delta.y), minY, maxY)});
}

}  // namespace dravolin
