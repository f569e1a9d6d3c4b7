/*
 * Checks how channel strings become display events and reach listeners. deliver decodes the string
 * and passes the event to the current subscriptions; resetting a subscription ends its share, even
 * in the middle of a delivery.
 */
#include "features/monitors/services/display_events_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace dravolin {
namespace {

// Only the exact strings "device" and "resume" have events of their own. Other input, including a
// different case or a trailing space, becomes display.
TEST(DisplayEventsService, DecodesChannelValues) {
  struct Case {
    const char* value;
    DisplayEvent event;
  };
  for (const auto& [value, event] : {Case{"device", DisplayEvent::device}, Case{"resume", DisplayEvent::resume},
                                     Case{"display", DisplayEvent::display}, Case{"", DisplayEvent::display},
                                     Case{"Device", DisplayEvent::display}, Case{"resume ", DisplayEvent::display}}) {
    EXPECT_EQ(displayEventFromChannelValue(value), event) << '"' << value << '"';
  }
}

TEST(DisplayEventsService, DeliversEveryEventToCurrentListenersOnly) {
  DisplayEventsService service;
  std::vector<DisplayEvent> first;
  std::vector<DisplayEvent> second;
  auto firstSubscription = service.events().listen([&](const DisplayEvent& event) { first.push_back(event); });
  auto secondSubscription = service.events().listen([&](const DisplayEvent& event) { second.push_back(event); });
  service.deliver("device");
  service.deliver("device");  // a repeat is still an event
  // From here on the second list must stay at its two device events.
  secondSubscription.reset();
  service.deliver("resume");
  service.deliver("anything");
  EXPECT_EQ(first,
            (std::vector{DisplayEvent::device, DisplayEvent::device, DisplayEvent::resume, DisplayEvent::display}));
  EXPECT_EQ(second, (std::vector{DisplayEvent::device, DisplayEvent::device}));
}

TEST(DisplayEventsService, ListenerMayUnsubscribeAnotherDuringDelivery) {
  DisplayEventsService service;
  int laterCalls = 0;
  // Declared before the first listener because that listener captures it by reference; it is
  // assigned afterwards.
  Subscription later;
  auto first = service.events().listen([&](const DisplayEvent&) { later.reset(); });
  later = service.events().listen([&](const DisplayEvent&) { ++laterCalls; });
  service.deliver("display");
  // The first listener runs first and removes the second before its turn.
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(service.events().listenerCount(), 1U);
}

}  // namespace
}  // namespace dravolin
