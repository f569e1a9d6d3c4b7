#include "features/home/identify_button_controller.h"

#include <utility>

namespace dravolin {

IdentifyButtonController::IdentifyButtonController(IdentifyService& service, Monitor monitor)
    : service_(service), monitor_(std::move(monitor)) {}

std::optional<Future<void>> IdentifyButtonController::tap() {
  if (running_.value()) return std::nullopt;
  running_.set(true);
  const Future<void> flash = service_.flash(monitor_);
  Promise<void> done(flash.loop());
  flash.whenSettled([this, alive = std::weak_ptr<bool>(alive_), done](const Result<void>& outcome) {
    if (!alive.expired()) running_.set(false);
    done.settle(outcome);
  });
  return done.future();
}

}  // namespace dravolin
