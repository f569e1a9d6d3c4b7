#include "features/monitors/vcp/threaded_vcp_service.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "core/loop/manual_event_loop.h"
#include "features/monitors/vcp/after_delay_for_write.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Answers reads with the code as value and records writes in the order they reach the
// monitor. `hold` blocks every call until `release`; `holdNextCall` blocks only the next one.
class FakeTransport final : public VcpTransport {
 public:
  VcpReadResult readVcpSync(const Monitor& monitor, std::uint8_t code) override {
    waitWhileHeld();
    std::lock_guard lock(mutex_);
    readers_.push_back(monitor.id);
    return {code, 100, true, std::nullopt};
  }
  VcpWriteResult writeVcpSync(const Monitor&, std::uint8_t code, std::uint32_t value) override {
    waitWhileHeld();
    std::lock_guard lock(mutex_);
    writes_.emplace_back(code, value);
    return {true, std::nullopt};
  }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void holdNextCall() {
    std::lock_guard lock(mutex_);
    holdNext_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
      ++releases_;
    }
    changed_.notify_all();
  }
  // Waits (in real time, bounded) until `count` calls are blocked in the transport.
  bool waitForBlockedCalls(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, seconds(5), [&] { return blocked_ == count; });
  }
  // The ids of the monitors read, in the order the reads reached the transport.
  std::vector<std::string> readers() {
    std::lock_guard lock(mutex_);
    return readers_;
  }
  std::vector<std::pair<std::uint8_t, std::uint32_t>> writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  void waitWhileHeld() {
    std::unique_lock lock(mutex_);
    const auto releases = releases_;
    const bool holdThis = std::exchange(holdNext_, false);
    ++blocked_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return holdThis ? releases_ != releases : !held_; });
    --blocked_;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool holdNext_ = false;
  int releases_ = 0;
  int blocked_ = 0;
  std::vector<std::string> readers_;
  std::vector<std::pair<std::uint8_t, std::uint32_t>> writes_;
};

Monitor monitorWithId(std::string id = "M") {
  Monitor monitor;
  monitor.id = std::move(id);
  return monitor;
}

// Drives the loop until `future` is ready, waiting in real time for workers to post.
template <class T>
const Result<T>& settle(ManualEventLoop& loop, const Future<T>& future) {
  for (int i = 0; i < 100 && !future.isReady(); ++i) {
    loop.waitForPost(milliseconds(50));
    loop.runPending();
  }
  return *future.result();
}

TEST(ThreadedVcpService, ReadsRunOnWorkersAndComeBackOnTheLoop) {
  ManualEventLoop loop;
  auto transport = std::make_shared<FakeTransport>();
  ThreadedVcpService service(loop, transport, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); });
  const auto read = service.read(monitorWithId(), 0x12, VcpPriority::normal, "M|18");
  const auto& result = settle(loop, read);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value(), (VcpReadResult{0x12, 100, true, std::nullopt}));
  EXPECT_EQ(transport->readers(), (std::vector<std::string>{"M"}));
}

TEST(ThreadedVcpService, AHungWorkerIsAbandonedAfterSixSecondsAndItsLateAnswerDropped) {
  ManualEventLoop loop;
  auto transport = std::make_shared<FakeTransport>();
  auto service = std::make_unique<ThreadedVcpService>(
      loop, transport, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); });
  transport->hold();
  auto read = service->read(monitorWithId(), 0x10, VcpPriority::normal, std::nullopt);
  auto write = service->write(monitorWithId(), 0x10, 30, VcpPriority::high);
  loop.advance(ThreadedVcpService::kWorkerLimit - milliseconds(1));
  EXPECT_FALSE(read.isReady());
  loop.advance(milliseconds(1));
  ASSERT_TRUE(read.isReady());
  EXPECT_EQ(read.result()->value(), (VcpReadResult{0, 0, false, "TIMEOUT after 6000ms"}));
  loop.advance(seconds(7));
  ASSERT_TRUE(write.isReady() && write.result()->ok()) << "a write that gives up still completes";
  EXPECT_EQ(write.result()->value(), (VcpWriteResult{false, "TIMEOUT after 6000ms"})) << "and says it failed";

  service.reset();  // the owner goes away while both workers are still stuck
  transport->release();
  loop.waitForPost(milliseconds(200));
  loop.runPending();
  SUCCEED() << "late answers after the owner is gone are dropped without touching it";
}

// Whoever wrote, the service tells of every write that failed before the writer hears of it, so
// the value it showed is dropped before anything else runs.
TEST(ThreadedVcpService, EveryFailedWriteAndNoOtherIsReportedBeforeItsWriterHearsOfIt) {
  ManualEventLoop loop;
  auto transport = std::make_shared<FakeTransport>();
  std::vector<std::string> events;
  ThreadedVcpService service(
      loop, transport, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); },
      [&events](const Monitor& monitor, std::uint8_t code) {
        events.push_back("failed " + monitor.id + " " + std::to_string(code));
      });
  const auto taken = service.write(monitorWithId("A"), 0x10, 30, VcpPriority::normal);
  ASSERT_TRUE(settle(loop, taken).ok());
  EXPECT_TRUE(events.empty()) << "a write the monitor took is not reported";

  transport->hold();
  loop.advance(milliseconds(50));  // the spacing after the first write
  const auto lost = service.write(monitorWithId("B"), 0x12, 7, VcpPriority::high);
  (void)lost.then([&events](const VcpWriteResult& result) { events.push_back(result.ok ? "ok" : "writer told"); });
  loop.advance(ThreadedVcpService::kWorkerLimit);
  loop.runPending();
  EXPECT_EQ(events, (std::vector<std::string>{"failed B 18", "writer told"}));
  transport->release();
}

// Calls to one monitor keep the order the gate started them in, also when the gate has given
// up on a call that is still stuck in the monitor.
class ThreadedVcpServiceOrderTest : public ::testing::Test {
 protected:
  // Starts what is queued: the gate runs an operation once the spacing before it has passed.
  void passSpacing() { loop_.advance(milliseconds(50)); }

  // Gives a started call the chance to get past where it should wait.
  template <class T>
  void giveAChanceToFinish(const Future<T>& future) {
    for (int i = 0; i < 10 && !future.isReady(); ++i) {
      loop_.waitForPost(milliseconds(20));
      loop_.runPending();
    }
  }

  Future<VcpWriteResult> stuckWrite(const Monitor& monitor, std::uint32_t value) {
    transport_->holdNextCall();
    auto write = service_.write(monitor, 0x10, value, VcpPriority::high);
    passSpacing();
    EXPECT_TRUE(transport_->waitForBlockedCalls(1));
    loop_.advance(ThreadedVcpService::kWorkerLimit);
    EXPECT_TRUE(write.isReady()) << "the gate gives up on the stuck call";
    return write;
  }

  ManualEventLoop loop_;
  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  ThreadedVcpService service_{loop_, transport_, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); }};
  Monitor a_ = monitorWithId("A");
  Monitor b_ = monitorWithId("B");
};

TEST_F(ThreadedVcpServiceOrderTest, AWriteAfterAStuckOneWaitsForItSoTheNewerValueLands) {
  stuckWrite(a_, 30);
  const auto second = service_.write(a_, 0x10, 70, VcpPriority::high);
  passSpacing();
  giveAChanceToFinish(second);
  EXPECT_FALSE(second.isReady()) << "the second write went to the monitor while the first was still in it";

  transport_->release();
  ASSERT_TRUE(settle(loop_, second).ok());
  EXPECT_EQ(transport_->writes(), (std::vector<std::pair<std::uint8_t, std::uint32_t>>{{0x10, 30}, {0x10, 70}}));
}

TEST_F(ThreadedVcpServiceOrderTest, AStuckMonitorHoldsUpOnlyItsOwnCalls) {
  stuckWrite(a_, 30);
  const auto read = service_.read(b_, 0x12, VcpPriority::normal, std::nullopt);
  passSpacing();
  const auto& result = settle(loop_, read);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.value().ok);
  EXPECT_EQ(transport_->readers(), (std::vector<std::string>{"B"}));
  transport_->release();
}

TEST_F(ThreadedVcpServiceOrderTest, ACallThatGaveUpWaitingNeverRunsNorBlocksLaterOnes) {
  stuckWrite(a_, 30);
  const auto abandoned = service_.write(a_, 0x10, 50, VcpPriority::high);
  passSpacing();
  loop_.advance(ThreadedVcpService::kWorkerLimit);
  ASSERT_TRUE(abandoned.isReady());
  const auto third = service_.write(a_, 0x10, 70, VcpPriority::high);
  passSpacing();

  transport_->release();
  ASSERT_TRUE(settle(loop_, third).ok());
  EXPECT_EQ(transport_->writes(), (std::vector<std::pair<std::uint8_t, std::uint32_t>>{{0x10, 30}, {0x10, 70}}))
      << "the write that gave up must not reach the monitor after it was reported";
}

TEST(AfterDelayForWrite, PicksTheSpacingByCodeAndModel) {
  Monitor generic = monitorWithId();
  Monitor kre = generic;
  kre.manufacturerId = "ORV";
  kre.name = "KRE27FWM";
  Monitor kreHdr = kre;
  kreHdr.hdrEnabled = true;
  struct Case {
    const Monitor* monitor;
    std::uint8_t code;
    std::uint32_t value;
    Duration spacing;
  };
  for (const auto& [monitor, code, value, spacing] : std::initializer_list<Case>{
           {&generic, 0x10, 50, milliseconds(50)},
           {&generic, 0x0C, 1, milliseconds(200)},
           {&generic, 0x04, 1, seconds(5)},
           {&kre, 0x08, 1, seconds(5)},
           {&kre, 0xDC, 99, milliseconds(600)},
           {&kre, 0x2C, 1, milliseconds(50)},
           {&kreHdr, 0x2C, 1, milliseconds(50)},  // KRE27FWM's gate has no settle delay of its own
       }) {
    EXPECT_EQ(afterDelayForWrite(code, value, *monitor), spacing) << monitor->name << " code " << int{code};
  }
}

}  // namespace
}  // namespace dravolin
