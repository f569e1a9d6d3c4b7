#include "features/controls/quick_controls_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using namespace std::chrono_literals;
using fakes::FakeVcpService;
using testing::monitorOf;
using testing::specOf;

class QuickControlsControllerTest : public ::testing::Test, protected testing::VcpStack {
 protected:
  std::unique_ptr<QuickControlsController> start(const Monitor& monitor) {
    return std::make_unique<QuickControlsController>(loop, cache, service, monitor, specOf(monitor),
                                                     [this] { return cardVisible; });
  }
  std::set<int> readCodes() const {
    std::set<int> codes;
    for (const auto& read : service->reads) codes.insert(read.code);
    return codes;
  }
  // Brightness and contrast read successfully, so that slider changes have an entry to update.
  void readSliders(int brightness = 30, int contrast = 50) {
    loop.renderFrame();
    service->succeed(0x10, static_cast<std::uint32_t>(brightness), 100);
    service->succeed(0x12, static_cast<std::uint32_t>(contrast), 100);
    loop.runPending();
  }

  const Monitor vx27hn = monitorOf("mon-vx", "VX27HN");
};

TEST_F(QuickControlsControllerTest, ReadsWaitForTheFrameAndCarryTheCacheKeyAsTag) {
  const auto controls = start(vx27hn);
  loop.runPending();
  EXPECT_TRUE(service->reads.empty()) << "nothing is read while the frame is being built";
  EXPECT_EQ(controls->row(0x10)->control, VcpRowControl::loading);

  loop.renderFrame();
  EXPECT_EQ(readCodes(), (std::set<int>{0x10, 0x12, 0x2C, 0x60, 0xD2, 0xDB})) << "the sliders, the input and the rule codes";
  for (const auto& read : service->reads) {
    EXPECT_EQ(read.tag, VcpCacheController::keyOf("mon-vx", read.code));
    EXPECT_EQ(read.priority, VcpPriority::high);
    EXPECT_EQ(read.monitor.id, "mon-vx");
    EXPECT_TRUE(entry(vx27hn, read.code)->loading);
  }
  EXPECT_EQ(service->reads.size(), 6U) << "one read per code";
}

TEST_F(QuickControlsControllerTest, ACodeThatAnotherViewFetchesFirstIsNotReadAgain) {
  const auto controls = start(vx27hn);
  cache->setLoading("mon-vx", 0x10);  // another view's read, started before the frame
  cache->setSuccess("mon-vx", 0x12, 40, 100);
  cache->invalidate("mon-vx", 0x12);  // dropped again: a second request for the same frame
  loop.renderFrame();
  EXPECT_EQ(service->readCount(0x10), 0U);
  EXPECT_EQ(service->readCount(0x12), 1U);
}

TEST_F(QuickControlsControllerTest, ReadOutcomesLandInTheCache) {
  struct Case {
    const char* what;
    Result<VcpReadResult> outcome;
    VcpCacheEntry expected;
    VcpRowControl shown;
  };
  const std::vector<Case> cases = {
      {"success", VcpReadResult{30, 80, true, std::nullopt}, VcpCacheEntry::success(30, 80), VcpRowControl::continuous},
      {"maximum 0 is no reading", VcpReadResult{30, 0, true, std::nullopt}, VcpCacheEntry::failure("Read failed"),
       VcpRowControl::readFailed},
      {"the monitor's reason", VcpReadResult{0, 0, false, "No DDC/CI reply"}, VcpCacheEntry::failure("No DDC/CI reply"),
       VcpRowControl::readFailed},
      {"no reason given", VcpReadResult{0, 0, false, std::nullopt}, VcpCacheEntry::failure("Read failed"),
       VcpRowControl::readFailed},
      {"a failed future never stays loading", Error::failure("worker lost"), VcpCacheEntry::failure("worker lost"),
       VcpRowControl::readFailed},
      {"a cancellation is dropped", vcpCancelledError("mon-vx|16"), VcpCacheEntry::pending(), VcpRowControl::loading},
  };
  for (const auto& c : cases) {
    testing::VcpStack stack;
    const auto monitor = monitorOf("mon-vx", "VX27HN");
    QuickControlsController controls(stack.loop, stack.cache, stack.service, monitor, specOf(monitor),
                                     [] { return true; });
    stack.loop.renderFrame();
    stack.service->readOf(0x10).promise.settle(c.outcome);
    stack.loop.runPending();
    EXPECT_EQ(*stack.entry(monitor, 0x10), c.expected) << c.what;
    EXPECT_EQ(controls.row(0x10)->control, c.shown) << c.what;
  }
}

TEST_F(QuickControlsControllerTest, DraggingWritesOncePerPauseWithTheLatestValue) {
  const auto controls = start(vx27hn);
  readSliders();
  for (std::uint32_t value = 31; value <= 50; ++value) {
    controls->onChanged(0x10, value);
    EXPECT_EQ(entry(vx27hn, 0x10)->value, value) << "every view follows the slider at once";
    EXPECT_EQ(controls->row(0x10)->value, value);
    loop.advance(10ms);
  }
  EXPECT_TRUE(service->writes.empty());
  loop.advance(169ms);
  EXPECT_TRUE(service->writes.empty()) << "180 ms after the last change, not before";
  loop.advance(1ms);
  ASSERT_EQ(service->writes.size(), 1U);
  EXPECT_EQ(service->writes[0], (FakeVcpService::Write{"mon-vx", 0x10, 50, VcpPriority::high}));

  controls->onChanged(0x10, 20);
  loop.advance(500ms);
  EXPECT_EQ(service->writes.size(), 2U);
  EXPECT_EQ(service->writes[1].value, 20U);
}

TEST_F(QuickControlsControllerTest, BrightnessAndContrastKeepTheirOwnPause) {
  const auto controls = start(vx27hn);
  readSliders();
  controls->onChanged(0x10, 60);
  loop.advance(100ms);
  controls->onChanged(0x12, 70);
  loop.advance(80ms);
  ASSERT_EQ(service->writes.size(), 1U) << "contrast's change does not hold brightness back";
  EXPECT_EQ(service->writes[0].code, 0x10);
  loop.advance(100ms);
  ASSERT_EQ(service->writes.size(), 2U);
  EXPECT_EQ(service->writes[1], (FakeVcpService::Write{"mon-vx", 0x12, 70, VcpPriority::high}));
}

TEST_F(QuickControlsControllerTest, PriorityIsTakenWhenEachOperationIsSent) {
  const auto controls = start(vx27hn);
  cardVisible = false;
  loop.renderFrame();
  for (const auto& read : service->reads) EXPECT_EQ(read.priority, VcpPriority::low) << read.code;
  service->succeed(0x10, 30, 100);
  loop.runPending();

  cardVisible = true;
  controls->onChanged(0x10, 45);
  cardVisible = false;  // the card is hidden while the write waits
  loop.advance(180ms);
  ASSERT_EQ(service->writes.size(), 1U) << "hiding the card does not drop the write";
  EXPECT_EQ(service->writes[0], (FakeVcpService::Write{"mon-vx", 0x10, 45, VcpPriority::low}));
}

TEST_F(QuickControlsControllerTest, LocksFollowTheWatchedValuesLive) {
  const auto controls = start(vx27hn);
  readSliders();
  EXPECT_TRUE(controls->row(0x10)->enable.enabled);

  cache->setSuccess("mon-vx", 0xD2, 1, 1);  // DCR switched on, e.g. from the picture tab
  EXPECT_FALSE(controls->row(0x10)->enable.enabled);
  EXPECT_EQ(controls->row(0x12)->enable.reason, "vcpReasonRestrictedByDcr");

  cache->updateValue("mon-vx", 0xD2, 0);
  EXPECT_TRUE(controls->row(0x10)->enable.enabled);
  EXPECT_TRUE(controls->row(0x12)->enable.enabled);

  cache->setSuccess("mon-vx", 0xDC, 33, 40);  // image mode is watched though never read here
  EXPECT_EQ(controls->row(0x10)->enable.reason, "vcpReasonRestrictedByImageMode");
  EXPECT_EQ(service->readCount(0xDC), 0U);
}

TEST_F(QuickControlsControllerTest, HdrLocksBothSlidersUntilTheGateLeavesItsValue) {
  const auto monitor = monitorOf("mon-kr", "KRE27FWM", true);
  const auto controls = start(monitor);
  EXPECT_EQ(controls->row(0x10)->enable.reason, "vcpReasonHdrActive");
  EXPECT_EQ(controls->row(0x12)->enable.reason, "vcpReasonHdrActive");
  EXPECT_TRUE(controls->row(0x60)->enable.enabled) << "the input source is never locked";

  loop.renderFrame();
  service->succeed(0x2C, 1, 10);  // the gate code is also a rule code here, so the card reads it
  loop.runPending();
  EXPECT_TRUE(controls->row(0x10)->enable.enabled);

  cache->updateValue("mon-kr", 0x2C, 0);
  EXPECT_FALSE(controls->row(0x10)->enable.enabled) << "the gate back at its value";
  auto off = monitor;
  off.hdrEnabled = false;
  controls->update(off);
  EXPECT_TRUE(controls->row(0x10)->enable.enabled) << "the new record says Windows left HDR";
}

TEST_F(QuickControlsControllerTest, TheDefaultModelTableNeverTakesTheHdrLock) {
  const auto dell = monitorOf("mon-dell", "DELL U2720Q", true);
  ASSERT_FALSE(specOf(dell).osdTabsEnabled);
  const auto controls = start(dell);
  loop.renderFrame();
  EXPECT_TRUE(controls->row(0x10)->enable.enabled);
  EXPECT_EQ(controls->state().rows.size(), 2U) << "no input source row";
  EXPECT_EQ(readCodes(), (std::set<int>{0x10, 0x12}));
}

TEST_F(QuickControlsControllerTest, ANewMonitorListReadsEverythingAgain) {
  const auto controls = start(vx27hn);
  readSliders();
  const auto before = service->reads.size();
  cache->invalidateAll();
  EXPECT_EQ(controls->row(0x10)->control, VcpRowControl::loading);
  loop.renderFrame();
  EXPECT_EQ(service->reads.size() - before, 6U);
}

TEST_F(QuickControlsControllerTest, DisposalSendsWaitingWritesWithdrawsReadsAndClearsWhatStillLoads) {
  auto controls = start(vx27hn);
  readSliders(30, 50);  // 0x2C, 0x60, 0xD2 and 0xDB are still out
  service->readOf(0xDB).running = true;  // the gate has already started this one
  controls->onChanged(0x10, 64);

  controls.reset();
  ASSERT_EQ(service->writes.size(), 1U) << "the value the cache shows reaches the monitor";
  EXPECT_EQ(service->writes[0], (FakeVcpService::Write{"mon-vx", 0x10, 64, VcpPriority::high}));
  std::set<std::string> withdrawn(service->cancelledTags.begin(), service->cancelledTags.end());
  EXPECT_EQ(withdrawn, (std::set<std::string>{"mon-vx|16", "mon-vx|18", "mon-vx|44", "mon-vx|96", "mon-vx|210", "mon-vx|219"}));
  EXPECT_TRUE(entry(vx27hn, 0xDB)->loading) << "loading entries go on the next turn, not at once";

  loop.runPending();
  EXPECT_EQ(entry(vx27hn, 0xDB), std::nullopt) << "the running read's entry is dropped for the next viewer";
  EXPECT_EQ(entry(vx27hn, 0x2C), std::nullopt);
  EXPECT_EQ(entry(vx27hn, 0x10)->value, 64U) << "read values stay";

  service->succeed(0xDB, 1, 1);  // the running read ends after all
  loop.runPending();
  EXPECT_EQ(entry(vx27hn, 0xDB), std::nullopt) << "a disposed view writes nothing into the cache";
  loop.advance(1s);
  EXPECT_EQ(service->writes.size(), 1U);
}

TEST_F(QuickControlsControllerTest, ReadsNotYetSentWhenDisposedNeverGo) {
  auto controls = start(vx27hn);
  controls->dispose();
  controls->onChanged(0x10, 10);
  loop.renderFrame();
  loop.advance(1s);
  EXPECT_TRUE(service->reads.empty());
  EXPECT_TRUE(service->writes.empty());
}

}  // namespace
}  // namespace dravolin
