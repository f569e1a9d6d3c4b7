#include "runner/linux/event_channels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace dravolin::runner {
namespace {

// A sink as the application would attach it, through the C table only.
struct RecordingSink {
  explicit RecordingSink(const KelvaneEventChannels* table) : channels(table) {}

  const KelvaneEventChannels* channels;
  std::vector<std::string> received;
  bool detachOnFirstEvent = false;

  static void receive(void* context, const char* channel, const char* event) {
    auto& sink = *static_cast<RecordingSink*>(context);
    sink.received.push_back(std::string(channel) + ' ' + event);
    if (sink.detachOnFirstEvent && sink.received.size() == 1) sink.detach();
  }
  void attach() { channels->attach(channels->runnerContext, &RecordingSink::receive, this); }
  void detach() { channels->detach(channels->runnerContext); }
};

TEST(EventChannels, HoldsEventsUntilAttachThenDeliversLive) {
  EventChannels channels;
  RecordingSink sink{channels.table()};
  channels.send(kInstanceEventsChannel, "activate");
  channels.send("kelvane/display_events", "display");
  EXPECT_TRUE(sink.received.empty());

  sink.attach();
  EXPECT_EQ(sink.received, (std::vector<std::string>{"kelvane/instance_events activate", "kelvane/display_events display"}));
  channels.send(kInstanceEventsChannel, "uninstall");
  EXPECT_EQ(sink.received.back(), "kelvane/instance_events uninstall");
}

TEST(EventChannels, NothingReachesADetachedSinkAndLaterEventsWaitForTheNext) {
  EventChannels channels;
  RecordingSink first{channels.table()};
  first.attach();
  first.detach();
  channels.send(kInstanceEventsChannel, "activate");
  EXPECT_TRUE(first.received.empty());

  RecordingSink second{channels.table()};
  second.attach();
  EXPECT_EQ(second.received, std::vector<std::string>{"kelvane/instance_events activate"});
  EXPECT_TRUE(first.received.empty());
}

TEST(EventChannels, ASinkDetachingDuringDeliveryLeavesTheRestHeldInOrder) {
  EventChannels channels;
  for (const char* event : {"a", "b", "c"}) channels.send(kInstanceEventsChannel, event);
  RecordingSink leaving{channels.table()};
  leaving.detachOnFirstEvent = true;
  leaving.attach();
  EXPECT_EQ(leaving.received, std::vector<std::string>{"kelvane/instance_events a"});

  RecordingSink next{channels.table()};
  next.attach();
  EXPECT_EQ(next.received, (std::vector<std::string>{"kelvane/instance_events b", "kelvane/instance_events c"}));
}

TEST(EventChannels, HoldsABoundedNumberOfEventsKeepingTheEarliest) {
  EventChannels channels;
  for (std::size_t i = 0; i < EventChannels::kMaxHeldEvents + 5; ++i) {
    EXPECT_EQ(channels.send(kInstanceEventsChannel, std::to_string(i)), i < EventChannels::kMaxHeldEvents) << "event " << i;
  }
  RecordingSink sink{channels.table()};
  sink.attach();
  ASSERT_EQ(sink.received.size(), EventChannels::kMaxHeldEvents);
  EXPECT_EQ(sink.received.front(), "kelvane/instance_events 0");
  EXPECT_EQ(sink.received.back(), "kelvane/instance_events " + std::to_string(EventChannels::kMaxHeldEvents - 1));
}

// A sender is told whether the application has its event or will get it; after close nobody will.
TEST(EventChannels, CloseRefusesLaterEventsAndDropsHeldOnes) {
  EventChannels channels;
  EXPECT_TRUE(channels.send(kInstanceEventsChannel, "held"));
  channels.close();
  EXPECT_FALSE(channels.send(kInstanceEventsChannel, "late"));
  RecordingSink sink{channels.table()};
  sink.attach();
  EXPECT_FALSE(channels.send(kInstanceEventsChannel, "after attach"));
  EXPECT_TRUE(sink.received.empty());
}

TEST(EventChannels, ASinkMayCloseFromInsideItsCall) {
  EventChannels channels;
  struct Closing {
    EventChannels* channels;
    int calls = 0;
  } closing{&channels};
  channels.attach(
      [](void* context, const char*, const char*) {
        auto& self = *static_cast<Closing*>(context);
        ++self.calls;
        self.channels->close();
      },
      &closing);
  EXPECT_TRUE(channels.send(kInstanceEventsChannel, "activate")) << "the sink had this one";
  EXPECT_FALSE(channels.send(kInstanceEventsChannel, "activate"));
  EXPECT_EQ(closing.calls, 1);
}

// The application frees the sink's context right after detach returns, so detach must wait
// for a call that another thread has already started.
TEST(EventChannels, DetachWaitsForACallInProgress) {
  struct BlockingSink {
    std::promise<void> entered;
    std::shared_future<void> release;
    std::atomic<bool> finished = false;
  };
  std::promise<void> release;
  BlockingSink sink;
  sink.release = release.get_future().share();
  EventChannels channels;
  channels.table()->attach(
      channels.table()->runnerContext,
      [](void* context, const char*, const char*) {
        auto& blocking = *static_cast<BlockingSink*>(context);
        blocking.entered.set_value();
        blocking.release.wait();
        blocking.finished = true;
      },
      &sink);

  std::thread sender([&] { channels.send(kInstanceEventsChannel, "activate"); });
  sink.entered.get_future().wait();
  auto detach = std::async(std::launch::async, [&] {
    channels.table()->detach(channels.table()->runnerContext);
    return sink.finished.load();
  });
  EXPECT_EQ(detach.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  release.set_value();
  EXPECT_TRUE(detach.get()) << "detach returned while the sink was still running";
  sender.join();
}

}  // namespace
}  // namespace dravolin::runner
