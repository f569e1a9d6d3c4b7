#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/state/observable.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// Where the user dragged the quick settings card: its top-left corner in scene coordinates,
// or none for the default place. Kept in memory for the run only.
class QuickSettingsPositionController {
 public:
  [[nodiscard]] const std::optional<PointF>& state() const { return state_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::optional<PointF>&)> listener) {
    return state_.subscribe(std::move(listener));
  }

  // Moves the corner by `delta` from the stored place (or `defaultPosition`) and keeps it in
  // 0…maxX and minY…maxY. When the scene is smaller than the card a bound range is empty;
  // then the lower bound wins, so the card's title bar stays reachable.
  void applyDelta(PointF delta, PointF defaultPosition, double maxX, double maxY, double minY);

 private:
  Observable<std::optional<PointF>> state_;
};

inline const Provider<QuickSettingsPositionController> quickSettingsPositionProvider{
    "quickSettingsPositionProvider",
    [](ProviderContainer&) { return std::make_shared<QuickSettingsPositionController>(); }};

}  // namespace dravolin
