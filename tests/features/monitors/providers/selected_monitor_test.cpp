/*
 * Checks which monitor counts as selected, given the current list and an optional chosen id. The
 * first test calls the resolving function on plain vectors; the others go through the providers,
 * where the selection follows both the monitor list and the id. Since each refresh passes through
 * loading, the selection becomes null in between and is then resolved anew. The chosen id is kept
 * apart from the result, which lets a monitor that disappears be selected again on its return.
 */
#include "features/monitors/providers/selected_monitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/loop/manual_event_loop.h"
#include "support/fake_monitor_service.h"

namespace dravolin {
namespace {

using fakes::FakeMonitorService;
using fakes::makeMonitor;

// Gives a null selection a printable name, so it can stand in the same expected lists as real ids.
std::string idOf(const Monitor* monitor) { return monitor ? monitor->id : "none"; }

TEST(ResolveSelectedMonitor, FallsBackFromTheChosenIdToThePrimaryToTheFirst) {
  struct Case {
    std::vector<Monitor> monitors;
    std::optional<std::string> selectedId;
    std::string expected;
  };
  const auto a = makeMonitor("A");
  const auto b = makeMonitor("B");
  const auto primaryC = makeMonitor("C", true);
  const auto primaryD = makeMonitor("D", true);
  // The order is chosen id, then first primary, then first entry, and null for an empty list. With
  // [A, B, primary C], "B" beats the primary, while "gone" falls through to C.
  const Case cases[] = {
      {{}, std::nullopt, "none"},
      {{}, "A", "none"},
      {{a, b}, std::nullopt, "A"},                   // no id, no primary: first
      {{a, primaryC, primaryD}, std::nullopt, "C"},  // no id: first primary
      {{a, b, primaryC}, "B", "B"},
      {{a, b, primaryC}, "gone", "C"},  // vanished id: primary
      {{a, b}, "gone", "A"},            // vanished id, no primary: first
      {{a, b}, "", "A"},
  };
  for (const auto& [monitors, selectedId, expected] : cases) {
    const Monitor* chosen = resolveSelectedMonitor(monitors, selectedId);
    EXPECT_EQ(idOf(chosen), expected) << "selected " << selectedId.value_or("(none)");
  }
  const std::vector<Monitor> repeated{a, b, makeMonitor("B", true)};
  // Compares addresses, because both entries have the id "B". The result points into the given
  // vector, and the primary flag on the later entry does not win.
  EXPECT_EQ(resolveSelectedMonitor(repeated, "B"), &repeated[1]) << "a repeated id picks its first occurrence";
}

// Wires real providers to a fake service. The container is declared last and thus destroyed first,
// which matters because its pointers to the loop and the display events own nothing.
class SelectedMonitorTest : public ::testing::Test {
 protected:
  SelectedMonitorTest() {
    container.overrideWith(eventLoopProvider, std::shared_ptr<EventLoop>(std::shared_ptr<void>(), &loop));
    container.overrideWith(monitorServiceProvider, std::shared_ptr<MonitorService>(service));
    container.overrideWith(displayEventsServiceProvider,
                           std::shared_ptr<DisplayEventsService>(std::shared_ptr<void>(), &displayEvents));
  }

  std::string selected() { return idOf(container.read(selectedMonitorProvider).state().get()); }

  void deliver(std::vector<Monitor> monitors) {
    // The number is taken before refresh() because the new enumeration gets exactly that index.
    // This needs an idle controller: during a running enumeration a refresh would merely mark a
    // repeat, and there would be no such call to answer yet.
    const auto call = service->callCount();
    (void)container.read(monitorsProvider).refresh();
    service->succeed(call, std::move(monitors));
    loop.runPending();
  }

  ManualEventLoop loop;
  DisplayEventsService displayEvents;
  std::shared_ptr<FakeMonitorService> service = std::make_shared<FakeMonitorService>(loop);
  ProviderContainer container;
};

TEST_F(SelectedMonitorTest, FollowsTheListAndKeepsAVanishedIdForItsReturn) {
  auto& selection = container.read(selectedMonitorProvider);
  auto& selectedId = container.read(selectedMonitorIdProvider);
  std::vector<std::string> seen;
  auto subscription =
      selection.subscribe([&](const std::shared_ptr<const Monitor>& monitor) { seen.push_back(idOf(monitor.get())); });
  EXPECT_EQ(selected(), "none") << "nothing while loading";

  service->succeed(0, {makeMonitor("A"), makeMonitor("B", true), makeMonitor("C")});
  loop.runPending();
  EXPECT_EQ(selected(), "B");

  // Changing the id alone re-resolves the selection; no new enumeration is needed.
  selectedId.set("C");
  EXPECT_EQ(selected(), "C");

  deliver({makeMonitor("A"), makeMonitor("B", true)});
  EXPECT_EQ(selected(), "B") << "C vanished: the primary stands in";
  EXPECT_EQ(selectedId.state(), "C") << "the fallback leaves the chosen id alone";

  deliver({makeMonitor("A"), makeMonitor("B", true), makeMonitor("C")});
  EXPECT_EQ(selected(), "C") << "C is back and selected again";

  // "B" comes from the first list and "C" from setting the id. Each of the two deliveries then
  // adds "none" for loading, followed by its result.
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "none", "B", "none", "C"}))
      << "each refresh passes through loading";
}

TEST_F(SelectedMonitorTest, NothingIsSelectedForAnEmptyListOrAnError) {
  auto& selection = container.read(selectedMonitorProvider);
  // Chosen before any list has arrived, so the null below is due to the empty list and not to a
  // missing id.
  container.read(selectedMonitorIdProvider).set("A");
  service->succeed(0, {});
  loop.runPending();
  EXPECT_TRUE(container.read(monitorsProvider).state().hasData());
  EXPECT_EQ(selection.state(), nullptr);

  deliver({makeMonitor("A")});
  EXPECT_EQ(selected(), "A");

  (void)container.read(monitorsProvider).refresh();
  // Call 0 was the first enumeration and call 1 came from deliver(), so this refresh is call 2.
  service->fail(2, "gone");
  loop.runPending();
  EXPECT_EQ(selection.state(), nullptr);
}

TEST_F(SelectedMonitorTest, ANewListGivesANewSelectionValueThatOutlivesItsList) {
  auto& selection = container.read(selectedMonitorProvider);
  service->succeed(0, {makeMonitor("A", true)});
  loop.runPending();
  // Holding the old record keeps its address in use, so the pointer comparison below cannot match
  // by accident.
  const std::shared_ptr<const Monitor> first = selection.state();
  deliver({makeMonitor("A", true)});
  ASSERT_NE(selection.state(), nullptr);
  EXPECT_NE(selection.state(), first) << "the same monitor from a new enumeration is a new record";
  EXPECT_EQ(first->id, "A") << "a held selection keeps its record alive";
}

}  // namespace
}  // namespace dravolin
