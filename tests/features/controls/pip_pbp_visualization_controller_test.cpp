#include "features/controls/pip_pbp/pip_pbp_visualization_controller.h"

#include <gtest/gtest.h>

#include <chrono>

#include "features/controls/rows/category_body.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using testing::specOf;
using Write = fakes::FakeVcpService::Write;

class PipPbpVisualizationControllerTest : public ::testing::Test {
 protected:
  // The diagram of a KRE27FWM, with its display switch unless told otherwise.
  void open(bool withSwitch = true) {
    const auto entries = vcpEntriesForTab(specOf(monitor_), HomeTab::pipPbp);
    diagram_ = std::make_unique<PipPbpVisualizationController>(stack_.loop, stack_.cache, stack_.service, monitor_,
                                                               withSwitch ? pipPbpSwitchEntry(entries) : nullptr);
  }
  void cache(int code, std::uint32_t value) { stack_.cache->setSuccess(monitor_.id, code, value, 255); }

  testing::VcpStack stack_;
  Monitor monitor_ = monitorOf("m1", "KRE27FWM");
  std::unique_ptr<PipPbpVisualizationController> diagram_;
};

// Only the main input is read here, once, after the frame and at low priority; the rows read
// the other values.
TEST_F(PipPbpVisualizationControllerTest, ReadsTheMainInputOnceAfterTheFrame) {
  open();
  auto second = std::make_unique<PipPbpVisualizationController>(stack_.loop, stack_.cache, stack_.service, monitor_,
                                                                nullptr);
  EXPECT_TRUE(stack_.service->reads.empty());
  stack_.loop.renderFrame();
  ASSERT_EQ(stack_.service->reads.size(), 1U);
  const auto& read = stack_.service->readOf(kInputSelectCode);
  EXPECT_EQ(read.priority, VcpPriority::low);
  EXPECT_EQ(read.tag, VcpCacheController::keyOf(monitor_.id, kInputSelectCode));
  EXPECT_EQ(stack_.entry(monitor_, kInputSelectCode), VcpCacheEntry::pending());

  stack_.service->succeed(kInputSelectCode, 17, 21);
  stack_.loop.runPending();
  EXPECT_EQ(diagram_->state().mainInput, 17);
  EXPECT_EQ(second->state().mainInput, 17);
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->reads.size(), 1U);
}

TEST_F(PipPbpVisualizationControllerTest, ACachedOrFailedMainInputIsNotReadAgain) {
  cache(kInputSelectCode, 15);
  open();
  stack_.loop.renderFrame();
  EXPECT_TRUE(stack_.service->reads.empty());
  EXPECT_EQ(diagram_->state().mainInput, 15);

  // Gone from the cache: read again; a failure stays as an error instead of reading in a loop.
  stack_.cache->invalidate(monitor_.id, kInputSelectCode);
  EXPECT_EQ(diagram_->state().mainInput, std::nullopt);
  stack_.loop.renderFrame();
  ASSERT_EQ(stack_.service->readCount(kInputSelectCode), 1U);
  stack_.service->readOf(kInputSelectCode).promise.resolve(VcpReadResult{0, 0, false, std::nullopt});
  stack_.loop.runPending();
  EXPECT_EQ(stack_.entry(monitor_, kInputSelectCode), VcpCacheEntry::failure(kVcpReadFailedText));
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kInputSelectCode), 1U);
}

// Each shown value follows the cache, and only a change of a value is news.
TEST_F(PipPbpVisualizationControllerTest, FollowsTheValuesItShows) {
  open();
  int changes = 0;
  const auto subscription = diagram_->subscribe([&changes](const PipPbpValues&) { ++changes; });
  cache(kPipPbpModeCode, 1);
  cache(kPipPbpSourceCode, 18);
  cache(kPipPbpLayoutCode, 0x21);
  cache(kPipPbpAudioCode, 5);
  cache(kKvmCode, 2);
  EXPECT_EQ(diagram_->state(), (PipPbpValues{1, std::nullopt, 18, 0x21, 5, 2}));
  EXPECT_EQ(changes, 5);

  stack_.cache->setSuccess(monitor_.id, kPipPbpModeCode, 1, 2);  // the same value again
  cache(kBrightnessCode, 40);                                      // a value it does not show
  EXPECT_EQ(changes, 5);
  stack_.cache->setLoading(monitor_.id, kKvmCode);  // read again: unknown meanwhile
  EXPECT_EQ(diagram_->state().kvm, std::nullopt);
}

TEST_F(PipPbpVisualizationControllerTest, SwapSendsTheSwitchThenReadsEverythingAgain) {
  cache(kInputSelectCode, 15);
  cache(kPipPbpSourceCode, 17);
  open();
  diagram_->swap();  // a single picture: nothing to swap
  EXPECT_FALSE(diagram_->canSwap());
  EXPECT_TRUE(stack_.service->writes.empty());

  cache(kPipPbpModeCode, 2);
  ASSERT_TRUE(diagram_->canSwap());
  diagram_->swap();
  EXPECT_EQ(stack_.service->writes, (std::vector<Write>{{"m1", kDisplaySwitchCode, 0, VcpPriority::low}}));
  stack_.loop.advance(std::chrono::milliseconds(1999));
  EXPECT_EQ(diagram_->state().mainInput, 15);
  stack_.loop.advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(stack_.cache->state()->empty());
  EXPECT_EQ(diagram_->state(), PipPbpValues{});
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kInputSelectCode), 1U);
}

TEST_F(PipPbpVisualizationControllerTest, NoSwitchNoSwap) {
  cache(kPipPbpModeCode, 1);
  open(/*withSwitch=*/false);
  EXPECT_FALSE(diagram_->canSwap());
  diagram_->swap();
  EXPECT_TRUE(stack_.service->writes.empty());
}

// Closing withdraws the queued read and drops the entry left loading; a read already running
// no longer touches the cache when it answers.
TEST_F(PipPbpVisualizationControllerTest, DisposalWithdrawsTheMainInputRead) {
  open();
  stack_.loop.renderFrame();
  diagram_.reset();
  EXPECT_EQ(stack_.service->cancelledTags, std::vector<std::string>{VcpCacheController::keyOf("m1", kInputSelectCode)});
  EXPECT_TRUE(stack_.service->readOf(kInputSelectCode).promise.isSettled());  // cancelled
  stack_.loop.runPending();
  EXPECT_EQ(stack_.entry(monitor_, kInputSelectCode), std::nullopt);

  open();
  stack_.loop.renderFrame();
  stack_.service->readOf(kInputSelectCode).running = true;
  diagram_->dispose();
  stack_.service->succeed(kInputSelectCode, 17, 21);
  stack_.loop.runPending();
  EXPECT_EQ(stack_.entry(monitor_, kInputSelectCode), std::nullopt);
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kInputSelectCode), 2U);
}

}  // namespace
}  // namespace dravolin
