#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/async/future.h"
#include "core/state/observable.h"
#include "features/home/identify_service.h"
#include "features/monitors/model/monitor.h"

namespace dravolin {

// The identify button's tooltip waits this long under the pointer.
inline constexpr std::chrono::milliseconds kIdentifyTooltipDelay{350};

// One card's identify button: a tap flashes the card's monitor, and further taps are ignored
// until that flash is over. The button shows a progress indicator while `running`.
class IdentifyButtonController {
 public:
  IdentifyButtonController(IdentifyService& service, Monitor monitor);
  IdentifyButtonController(const IdentifyButtonController&) = delete;
  IdentifyButtonController& operator=(const IdentifyButtonController&) = delete;

  [[nodiscard]] bool running() const { return running_.value(); }
  [[nodiscard]] Subscription subscribe(std::function<void(const bool&)> listener) {
    return running_.subscribe(std::move(listener));
  }

  // Starts a flash unless one runs; its future carries the flash's outcome, errors included.
  // None when the tap was ignored. The button may go away before the flash ends: then the
  // outcome still arrives but nothing else is touched.
  std::optional<Future<void>> tap();

  // The monitor's latest record (same id): the next flash goes where the monitor is now.
  void update(Monitor monitor) { monitor_ = std::move(monitor); }

 private:
  IdentifyService& service_;
  Monitor monitor_;
  Observable<bool> running_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dravolin
