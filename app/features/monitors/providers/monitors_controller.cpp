#include "features/monitors/providers/monitors_controller.h"

#include <algorithm>
#include <exception>

namespace dravolin {

using MonitorList = std::vector<Monitor>;

std::shared_ptr<MonitorsController> MonitorsController::create(EventLoop& loop, MonitorService& service,
                                                               DisplayEventsService& displayEvents) {
  auto controller = std::make_shared<MonitorsController>(Passkey{}, loop, service);
  controller->build(displayEvents);
  return controller;
}

MonitorsController::MonitorsController(Passkey, EventLoop& loop, MonitorService& service)
    : loop_(loop), service_(service) {}

MonitorsController::~MonitorsController() { dispose(); }

void MonitorsController::dispose() {
  if (disposed_) return;
  disposed_ = true;
  debounce_.cancel();
  refreshDelays_.clear();
  displayEventsSubscription_.reset();
}

void MonitorsController::build(DisplayEventsService& displayEvents) {
  displayEventsSubscription_ = displayEvents.events().listen([weak = weak_from_this()](const DisplayEvent&) {
    if (auto self = weak.lock()) self->onDisplayEvent();
  });
  enumerateExclusive().whenSettled([weak = weak_from_this(), loop = &loop_](const Result<MonitorList>& outcome) {
    auto self = weak.lock();
    if (!self || self->disposed_) return;
    // A refresh asked for during the first enumeration would otherwise be lost: it only
    // marked a repeat, and no refresh cycle is running to honour it.
    if (self->refreshPending_) {
      loop->post([weak] {
        if (auto pending = weak.lock()) (void)pending->refresh();
      });
    }
    self->state_.set(MonitorsState::fromResult(outcome));
  });
}

Future<MonitorList> MonitorsController::enumerateExclusive() {
  if (!inFlight_) inFlight_ = runEnumerate();
  return *inFlight_;
}

Future<MonitorList> MonitorsController::runEnumerate() {
  Future<MonitorList> enumeration = [this] {
    // A platform service should report failures as values; one that throws still only
    // produces an error state.
    try {
      return service_.enumerateMonitors();
    } catch (const std::exception& error) {
      return Future<MonitorList>::failed(loop_, Error::failure(error.what()));
    }
  }();
  return enumeration.whenSettled([weak = weak_from_this(), loop = &loop_](const Result<MonitorList>& outcome) {
    if (auto self = weak.lock()) self->inFlight_.reset();
    return outcome.ok() ? Future<MonitorList>::ready(*loop, outcome.value())
                        : Future<MonitorList>::failed(*loop, outcome.error());
  });
}

Future<void> MonitorsController::refresh() {
  if (disposed_) return Future<void>::ready(loop_);
  if (inFlight_) {
    refreshPending_ = true;
    return Future<void>::ready(loop_);
  }
  return runRefreshCycle();
}

Future<void> MonitorsController::runRefreshCycle() {
  refreshPending_ = false;
  state_.set(MonitorsState::loading());
  return enumerateExclusive().whenSettled(
      [weak = weak_from_this(), loop = &loop_](const Result<MonitorList>& outcome) -> Future<void> {
        auto self = weak.lock();
        if (!self || self->disposed_) return Future<void>::ready(*loop);
        self->state_.set(MonitorsState::fromResult(outcome));
        if (self->refreshPending_) return self->runRefreshCycle();
        return Future<void>::ready(*loop);
      });
}

void MonitorsController::onDisplayEvent() {
  if (disposed_) return;
  debounce_ = loop_.startTimer(kEventDebounce, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->scheduleRefresh();
  });
}

void MonitorsController::scheduleRefresh() {
  if (disposed_) return;
  std::erase_if(refreshDelays_, [](const Timer& timer) { return !timer.isActive(); });
  refreshDelays_.push_back(loop_.startTimer(kRefreshDelay, [weak = weak_from_this()] {
    if (auto self = weak.lock()) (void)self->refresh();
  }));
}

}  // namespace dravolin
