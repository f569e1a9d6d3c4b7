#include "features/monitors/vcp/vcp_cache_controller.h"

#include <gtest/gtest.h>

#include "core/loop/manual_event_loop.h"

namespace dravolin {
namespace {

using std::chrono::seconds;

class VcpCacheControllerTest : public ::testing::Test {
 protected:
  VcpCacheControllerTest() {
    publishes_ = cache_.subscribe([this](const VcpCacheController::State&) { ++publishCount_; });
  }

  ManualEventLoop loop_;
  VcpCacheController cache_{loop_};
  int publishCount_ = 0;
  Subscription publishes_;
};

TEST_F(VcpCacheControllerTest, EntriesTakeTheThreeShapesAndUpdateValueKeepsTheRest) {
  EXPECT_EQ(VcpCacheController::keyOf("\\\\?\\DISPLAY#ORV#1", 0x10), "\\\\?\\DISPLAY#ORV#1|16");
  cache_.setLoading("A", 0x10);
  EXPECT_EQ(*cache_.read("A", 0x10), VcpCacheEntry::pending());
  cache_.setSuccess("A", 0x10, 70, 100);
  cache_.updateValue("A", 0x10, 55);
  EXPECT_EQ(*cache_.read("A", 0x10), VcpCacheEntry::success(55, 100));
  cache_.setError("A", 0x12, "Bad state: x");
  cache_.updateValue("A", 0x12, 3);
  EXPECT_EQ(*cache_.read("A", 0x12), (VcpCacheEntry{"Bad state: x", false, std::nullopt, 3}));
  EXPECT_EQ(cache_.read("B", 0x10), std::nullopt) << "the same code on another monitor is another key";
  EXPECT_EQ(publishCount_, 5);
}

TEST_F(VcpCacheControllerTest, OperationsThatChangeNothingPublishNothing) {
  cache_.updateValue("A", 0x10, 5);
  cache_.invalidate("A", 0x10);
  cache_.invalidateCodes("A", {0x10, 0x12});
  cache_.invalidateAll();
  EXPECT_EQ(publishCount_, 0);

  cache_.setSuccess("A", 0x10, 1, 100);
  cache_.setSuccess("A", 0x12, 1, 100);
  cache_.setSuccess("B", 0x10, 1, 100);
  publishCount_ = 0;
  cache_.invalidateCodes("A", {0x10, 0x12, 0x14});
  EXPECT_EQ(publishCount_, 1) << "several codes go in one publish";
  EXPECT_NE(cache_.read("B", 0x10), std::nullopt);
}

TEST_F(VcpCacheControllerTest, EveryDelayedInvalidationRunsWhateverIsScheduledAfterIt) {
  cache_.setSuccess("A", 0x10, 1, 100);
  cache_.setSuccess("B", 0x12, 1, 100);
  cache_.setSuccess("B", 0x14, 1, 100);
  // A's reset, then B's within its delay, then everything: each runs at its own time.
  cache_.invalidateCodesAfterDelay("A", {0x10}, seconds(2));
  loop_.advance(seconds(1));
  cache_.invalidateCodesAfterDelay("B", {0x12}, seconds(2));
  cache_.invalidateAllAfterDelay(seconds(5));
  loop_.advance(seconds(1));
  EXPECT_EQ(cache_.read("A", 0x10), std::nullopt) << "B's invalidation did not cancel A's";
  EXPECT_NE(cache_.read("B", 0x12), std::nullopt);
  loop_.advance(seconds(1));
  EXPECT_EQ(cache_.read("B", 0x12), std::nullopt);
  EXPECT_NE(cache_.read("B", 0x14), std::nullopt);
  cache_.setSuccess("A", 0x10, 2, 100);  // read again meanwhile
  loop_.advance(seconds(3));
  EXPECT_TRUE(cache_.state()->empty());
}

TEST_F(VcpCacheControllerTest, ASecondInvalidationOfTheSameCodesMovesTheFirstOtherCodesKeepTheirs) {
  cache_.setSuccess("A", 0x10, 1, 100);
  cache_.setSuccess("A", 0x12, 1, 100);
  cache_.invalidateCodesAfterDelay("A", {0x10}, seconds(2));
  cache_.invalidateCodesAfterDelay("A", {0x12}, seconds(4));
  loop_.advance(seconds(1));
  cache_.invalidateCodesAfterDelay("A", {0x10}, seconds(4));  // a second reset of the same tab
  loop_.advance(seconds(2));
  EXPECT_NE(cache_.read("A", 0x10), std::nullopt) << "the repeated invalidation waits for the second delay";
  publishCount_ = 0;
  loop_.advance(seconds(1));
  EXPECT_EQ(cache_.read("A", 0x12), std::nullopt);
  EXPECT_NE(cache_.read("A", 0x10), std::nullopt);
  loop_.advance(seconds(1));
  EXPECT_EQ(cache_.read("A", 0x10), std::nullopt);
  EXPECT_EQ(publishCount_, 2) << "once each, the first one never ran";
}

TEST_F(VcpCacheControllerTest, WatchersHearOnlyOfTheirOwnKey) {
  std::vector<std::optional<VcpCacheEntry>> seen;
  auto watch = cache_.watch(VcpCacheController::keyOf("A", 0x10), [&](const VcpCacheEntry* entry) {
    seen.push_back(entry ? std::optional(*entry) : std::nullopt);
  });
  cache_.setLoading("A", 0x10);
  cache_.setLoading("A", 0x10);  // same entry: no rebuild
  cache_.setSuccess("A", 0x12, 3, 100);
  cache_.setSuccess("A", 0x10, 7, 100);
  cache_.invalidateAll();
  EXPECT_EQ(seen, (std::vector<std::optional<VcpCacheEntry>>{VcpCacheEntry::pending(), VcpCacheEntry::success(7, 100),
                                                             std::nullopt}));
}

}  // namespace
}  // namespace dravolin
