#include "features/monitors/vcp/threaded_vcp_service.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "core/loop/manual_event_loop.h"
#include "features/monitors/vcp/after_delay_for_write.h"

namespace dravolin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Answers reads with the code as value; can hold calls until the test releases them.
class FakeTransport final : public VcpTransport {
 public:
  VcpReadResult readVcpSync(MonitorCoord coord, std::uint8_t code) override {
    waitWhileHeld();
    std::lock_guard lock(mutex_);
    coords_.push_back(coord);
    return {code, 100, true, std::nullopt};
  }
  VcpWriteResult writeVcpSync(MonitorCoord, std::uint8_t code, std::uint32_t value) override {
    waitWhileHeld();
    std::lock_guard lock(mutex_);
    writes_.emplace_back(code, value);
    return {true, std::nullopt};
  }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  std::vector<MonitorCoord> coords() {
    std::lock_guard lock(mutex_);
    return coords_;
  }

 private:
  void waitWhileHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !held_; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  std::vector<MonitorCoord> coords_;
  std::vector<std::pair<std::uint8_t, std::uint32_t>> writes_;
};

Monitor monitorAt(double x, double y, double width, double height, int physicalIndex = 0) {
  Monitor monitor;
  monitor.id = "M";
  monitor.position = {x, y};
  monitor.size = {width, height};
  monitor.physicalIndex = physicalIndex;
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

TEST(MonitorCoord, CentreRoundsHalvesAwayFromZero) {
  EXPECT_EQ(monitorCoordOf(monitorAt(0, 0, 2560, 1440)), (MonitorCoord{1280, 720, 0}));
  EXPECT_EQ(monitorCoordOf(monitorAt(-1921, 0, 1920, 1081, 1)), (MonitorCoord{-961, 541, 1}));
  EXPECT_EQ(monitorCoordOf(monitorAt(0.5, -0.5, 0, 0)), (MonitorCoord{1, -1, 0}));
}

TEST(ThreadedVcpService, ReadsRunOnWorkersAndComeBackOnTheLoop) {
  ManualEventLoop loop;
  auto transport = std::make_shared<FakeTransport>();
  ThreadedVcpService service(loop, transport, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); });
  const auto read = service.read(monitorAt(0, 0, 1920, 1080), 0x12, VcpPriority::normal, "M|18");
  const auto& result = settle(loop, read);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value(), (VcpReadResult{0x12, 100, true, std::nullopt}));
  EXPECT_EQ(transport->coords().front(), (MonitorCoord{960, 540, 0}));
}

TEST(ThreadedVcpService, AHungWorkerIsAbandonedAfterSixSecondsAndItsLateAnswerDropped) {
  ManualEventLoop loop;
  auto transport = std::make_shared<FakeTransport>();
  auto service = std::make_unique<ThreadedVcpService>(
      loop, transport, [](const Monitor&, std::uint8_t, std::uint32_t) { return milliseconds(50); });
  transport->hold();
  auto read = service->read(monitorAt(0, 0, 1920, 1080), 0x10, VcpPriority::normal, std::nullopt);
  auto write = service->write(monitorAt(0, 0, 1920, 1080), 0x10, 30, VcpPriority::high);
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

TEST(AfterDelayForWrite, PicksTheSpacingByCodeAndModel) {
  Monitor generic = monitorAt(0, 0, 1920, 1080);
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
