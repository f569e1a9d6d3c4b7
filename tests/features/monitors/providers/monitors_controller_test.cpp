/*
 * Drives the monitors controller through its loading, data and error states with a hand-operated
 * event loop and a fake service. A test starts the controller by reading its provider, settles a
 * numbered service call with succeed or fail, then runs the loop and compares the state, the
 * recorded history and the number of calls. The later tests cover disposal and display events,
 * where a refresh follows an event after a 2-second debounce and a 5-second wait. No real time
 * passes, so the limits are checked to the microsecond.
 */
#include "features/monitors/providers/monitors_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using fakes::FakeMonitorService;
using fakes::makeMonitor;

// Flattens a state to one string so that a history can be compared as a list. The error is looked
// at first, then the value; a state with neither counts as loading.
std::string describe(const MonitorsState& state) {
  if (const auto* error = state.errorOrNull()) return "error:" + error->message;
  const auto* monitors = state.valueOrNull();
  if (!monitors) return "loading";
  std::string text = "data:";
  // "data:" is five characters long, so the comma appears from the second id on, and an empty list
  // stays plain "data:".
  for (const auto& monitor : *monitors) text += (text.size() > 5 ? "," : "") + monitor.id;
  return text;
}

template <class T>
std::shared_ptr<T> unowned(T& object) {
  // The aliasing constructor with an empty owner gives a non-null pointer that deletes nothing.
  // The object must therefore outlive whatever holds the pointer.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// Replaces the three services the controller depends on and keeps a log of its state changes.
// Members are destroyed in reverse order, so the container goes before the loop, display events
// and service that it was given; keep it declared after them.
class MonitorsControllerTest : public ::testing::Test {
 protected:
  MonitorsControllerTest() {
    container->overrideWith(eventLoopProvider, unowned<EventLoop>(loop));
    container->overrideWith(monitorServiceProvider, std::shared_ptr<MonitorService>(service));
    container->overrideWith(displayEventsServiceProvider, unowned(displayEvents));
  }

  // Reads the provider (starting the first enumeration) and records every state change.
  MonitorsController& start() {
    auto& controller = container->read(monitorsProvider);
    history = std::make_shared<std::vector<std::string>>();
    // The subscription begins after the read, so the initial loading state is not in the log. The
    // lambda holds its own share of the log, which keeps the vector alive for as long as the
    // callback exists.
    subscription =
        controller.subscribe([log = history](const MonitorsState& state) { log->push_back(describe(state)); });
    return controller;
  }

  // Starts and lets the first enumeration deliver monitor "A".
  MonitorsController& startSettled() {
    auto& controller = start();
    service->succeed(0, {makeMonitor("A", true)});
    loop.runPending();
    // Empties the same vector the listener writes to, so recording goes on and a test sees just
    // what happens after the first "data:A". The service's call count stays at 1, though, and
    // later calls are numbered from 1.
    history->clear();
    return controller;
  }

  ManualEventLoop loop;
  DisplayEventsService displayEvents;
  std::shared_ptr<FakeMonitorService> service = std::make_shared<FakeMonitorService>(loop);
  // Optional so that a test can destroy the container while the loop and the service live on.
  std::optional<ProviderContainer> container{std::in_place};
  std::shared_ptr<std::vector<std::string>> history;
  Subscription subscription;
};

TEST_F(MonitorsControllerTest, FirstReadEnumeratesOnceAndDeliversTheList) {
  auto& controller = start();
  EXPECT_EQ(describe(controller.state()), "loading");
  loop.runPending();
  EXPECT_EQ(service->callCount(), 1U);
  service->succeed(0, {makeMonitor("A", true), makeMonitor("B")});
  loop.runPending();
  EXPECT_EQ(describe(controller.state()), "data:A,B");
  EXPECT_EQ(*history, (std::vector<std::string>{"data:A,B"}));
  // Still one call: reading the state and running the loop start nothing new.
  EXPECT_EQ(service->callCount(), 1U);
}

TEST_F(MonitorsControllerTest, EmptyEnumerationIsDataWithAnEmptyList) {
  auto& controller = start();
  service->succeed(0, {});
  loop.runPending();
  // Stops the test here if there is no data, since the next line dereferences the value.
  ASSERT_TRUE(controller.state().hasData());
  EXPECT_TRUE(controller.state().valueOrNull()->empty());
}

TEST_F(MonitorsControllerTest, FailureBecomesTheErrorStateAndTheNextRefreshRetries) {
  auto& controller = start();
  service->fail(0, "enumeration failed");
  loop.runPending();
  EXPECT_EQ(describe(controller.state()), "error:enumeration failed");

  auto refreshed = controller.refresh();
  // The loop has not run since refresh(), so the change to loading happens inside the call itself.
  EXPECT_EQ(describe(controller.state()), "loading");
  service->fail(1, "still failing");
  loop.runPending();
  ASSERT_TRUE(refreshed.isReady());
  EXPECT_TRUE(refreshed.result()->ok()) << "a failed refresh reports through the state only";
  EXPECT_EQ(describe(controller.state()), "error:still failing");

  (void)controller.refresh();
  service->succeed(2, {makeMonitor("A")});
  loop.runPending();
  EXPECT_EQ(*history, (std::vector<std::string>{"error:enumeration failed", "loading", "error:still failing", "loading",
                                                "data:A"}));
}

TEST_F(MonitorsControllerTest, AServiceThatThrowsGivesTheErrorState) {
  struct ThrowingService : MonitorService {
    // Throws from the call itself instead of returning a failed future, which is a separate path
    // into the error state.
    Future<std::vector<Monitor>> enumerateMonitors() override { throw std::runtime_error("no display driver"); }
  };
  ThrowingService throwing;
  // Built without the container, because the fixture's provider is tied to the fake service. The
  // service is declared first and so outlives the controller.
  auto controller = MonitorsController::create(loop, throwing, displayEvents);
  loop.runPending();
  EXPECT_EQ(describe(controller->state()), "error:no display driver");
}

TEST_F(MonitorsControllerTest, RefreshAskedForDuringTheFirstEnumerationRunsRightAfterIt) {
  auto& controller = start();
  // An enumeration is already running, so this future does not stand for the repeat: it is ready
  // while call 0 is still unanswered.
  auto refreshed = controller.refresh();
  loop.runPending();
  EXPECT_TRUE(refreshed.isReady()) << "it only marks a repeat";
  EXPECT_EQ(service->callCount(), 1U) << "never two enumerations at once";

  service->succeed(0, {makeMonitor("A")});
  loop.runPending();
  EXPECT_EQ(service->callCount(), 2U);
  // The first result is published before the repeat puts the state back to loading; it is not held
  // back for the newer list.
  EXPECT_EQ(*history, (std::vector<std::string>{"data:A", "loading"}));

  service->succeed(1, {makeMonitor("B")});
  loop.runPending();
  EXPECT_EQ(describe(controller.state()), "data:B");
  EXPECT_EQ(service->callCount(), 2U);
}

TEST_F(MonitorsControllerTest, RefreshesDuringOneEnumerationCoalesceIntoOneRepeat) {
  auto& controller = startSettled();
  // This refresh starts call 1 itself, so unlike the extra ones below its future stays open until
  // the repeat, call 2, is done as well.
  auto cycle = controller.refresh();
  EXPECT_EQ(service->callCount(), 2U);
  for (int i = 0; i < 3; ++i) {
    auto extra = controller.refresh();
    loop.runPending();
    EXPECT_TRUE(extra.isReady());
  }
  EXPECT_EQ(service->callCount(), 2U);

  service->succeed(1, {makeMonitor("B")});
  loop.runPending();
  EXPECT_EQ(service->callCount(), 3U) << "exactly one repeat for the three requests";
  EXPECT_FALSE(cycle.isReady()) << "the cycle includes its repeat";

  service->succeed(2, {makeMonitor("C")});
  loop.runPending();
  EXPECT_TRUE(cycle.isReady());
  EXPECT_EQ(service->callCount(), 3U);
  EXPECT_EQ(*history, (std::vector<std::string>{"loading", "data:B", "loading", "data:C"}));
}

TEST_F(MonitorsControllerTest, EveryCompletedCycleDeliversANewListEvenWhenNothingChanged) {
  auto& controller = startSettled();
  const auto* before = controller.state().valueOrNull();
  (void)controller.refresh();
  service->succeed(1, {makeMonitor("A", true)});
  loop.runPending();
  EXPECT_EQ(*history, (std::vector<std::string>{"loading", "data:A"}));
  // The id is "A" both times, yet the list is a new object and listeners are notified, so equal
  // content does not suppress an update.
  EXPECT_NE(controller.state().valueOrNull(), before);
}

TEST_F(MonitorsControllerTest, DisposalWhileARefreshWaitsLeavesTheStateUntouched) {
  auto& controller = startSettled();
  auto cycle = controller.refresh();
  (void)controller.refresh();  // asks for a repeat that must not happen after disposal
  controller.dispose();
  // The answer comes after disposal and is dropped: the state keeps the "loading" set by the
  // refresh, and the pending repeat makes no third call.
  service->succeed(1, {makeMonitor("B")});
  loop.runPending();
  EXPECT_EQ(describe(controller.state()), "loading");
  EXPECT_EQ(*history, (std::vector<std::string>{"loading"}));
  EXPECT_TRUE(cycle.isReady()) << "the refresh still finishes";
  EXPECT_EQ(service->callCount(), 2U);
  // On a disposed controller a refresh completes without asking the service.
  auto afterDisposal = controller.refresh();
  loop.runPending();
  EXPECT_TRUE(afterDisposal.isReady());
  EXPECT_EQ(service->callCount(), 2U);
}

TEST_F(MonitorsControllerTest, DisposalDuringTheFirstEnumerationKeepsLoading) {
  auto& controller = start();
  (void)controller.refresh();
  controller.dispose();
  service->succeed(0, {makeMonitor("A")});
  loop.runPending();
  EXPECT_EQ(describe(controller.state()), "loading");
  EXPECT_TRUE(history->empty());
  EXPECT_EQ(service->callCount(), 1U) << "no scheduled repeat after disposal";
}

TEST_F(MonitorsControllerTest, DestroyingTheContainerMidEnumerationIsSafe) {
  auto& controller = start();
  (void)controller.refresh();
  // Leaves three things open at once: a running enumeration, a requested repeat and a debounce
  // timer.
  displayEvents.deliver("display");
  subscription.reset();
  // The controller reference is not used from here on. The listener and timer counts below show
  // that destroying the container also released what the controller had registered.
  container.reset();
  EXPECT_EQ(displayEvents.events().listenerCount(), 0U);
  EXPECT_EQ(loop.activeTimerCount(), 0U);
  service->succeed(0, {makeMonitor("A")});
  loop.runPending();
  // Longer than the 7 seconds an event needs to cause a refresh, so a surviving timer would show
  // up as a second call.
  loop.advance(10s);
  EXPECT_EQ(service->callCount(), 1U);
}

TEST_F(MonitorsControllerTest, ABurstOfDisplayEventsLeadsToOneRefreshSevenSecondsAfterTheLast) {
  auto& controller = startSettled();
  // Events fall at 0, 100, ... 900 ms. Each restarts the debounce, so the refresh is due at 7.9 s,
  // counted from the last event and not from the first.
  for (int i = 0; i < 10; ++i) {
    if (i > 0) loop.advance(100ms);
    displayEvents.deliver(i % 2 == 0 ? "display" : "device");
  }
  loop.advance(7s - 1us);
  EXPECT_EQ(service->callCount(), 1U);
  loop.advance(1us);
  EXPECT_EQ(service->callCount(), 2U);
  EXPECT_EQ(describe(controller.state()), "loading");

  service->succeed(1, {makeMonitor("B")});
  // A full minute more without another call shows that the other nine events left no refresh
  // behind.
  loop.advance(1min);
  EXPECT_EQ(service->callCount(), 2U);
  EXPECT_EQ(*history, (std::vector<std::string>{"loading", "data:B"}));
}

TEST_F(MonitorsControllerTest, AnEventDuringTheFiveSecondWaitLeadsToASecondRefresh) {
  startSettled();
  displayEvents.deliver("resume");
  loop.advance(3s);  // debounce done, waiting 5 s
  // The debounce of the first event ended at 2 s, so this event at 3 s cannot be merged into it.
  // The first refresh still runs at 7 s and this one gets its own at 10 s.
  displayEvents.deliver("display");
  loop.advance(4s);  // 7 s after the first event
  EXPECT_EQ(service->callCount(), 2U);
  service->succeed(1, {makeMonitor("A")});
  loop.advance(3s - 1us);
  EXPECT_EQ(service->callCount(), 2U);
  loop.advance(1us);  // 7 s after the second event
  EXPECT_EQ(service->callCount(), 3U);
}

TEST_F(MonitorsControllerTest, DisposalCancelsEventTimersAndTheSubscription) {
  auto& controller = startSettled();
  displayEvents.deliver("display");
  loop.advance(2s);  // now in the 5-second wait
  // Starts a new debounce beside the running wait, so disposal has to cancel both stages.
  displayEvents.deliver("display");
  controller.dispose();
  EXPECT_EQ(loop.activeTimerCount(), 0U);
  EXPECT_EQ(displayEvents.events().listenerCount(), 0U);
  displayEvents.deliver("display");
  loop.advance(1min);
  EXPECT_EQ(service->callCount(), 1U);
}

// Does without the fixture, which would override the monitor service as well. The loop and display
// events are declared before the container because it holds non-owning pointers to them.
TEST(MonitorsProvider, FailsClearlyWithoutAMonitorService) {
  ManualEventLoop loop;
  DisplayEventsService displayEvents;
  ProviderContainer container;
  container.overrideWith(eventLoopProvider, unowned<EventLoop>(loop));
  container.overrideWith(displayEventsServiceProvider, unowned(displayEvents));
  try {
    // The missing override surfaces at the read, not when the container is set up.
    container.read(monitorsProvider);
    FAIL() << "expected UnimplementedError";
  } catch (const UnimplementedError& error) {
    EXPECT_STREQ(error.what(), "monitorServiceProvider must be overridden");
  }
}

}  // namespace
}  // namespace dravolin
