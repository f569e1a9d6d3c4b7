/*
 * Runs a rows controller for one monitor against a loop whose clock the test moves by hand, a
 * cache, and a service that records reads and writes. A test opens a tab, renders a frame so that
 * the reads go out, settles their promises and runs the loop, then checks row views, recorded
 * writes and cache entries. That order matters, because no read exists before the frame and a
 * settled promise is followed by a loop run before its effect is checked. Timing checks step the
 * clock to just before and exactly onto a deadline.
 */
#include "features/controls/rows/vcp_entry_rows_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_codes.h"
#include "quick_controls_fixture.h"

namespace dravolin {
namespace {

using testing::monitorOf;
using testing::specOf;
using Write = fakes::FakeVcpService::Write;

constexpr int kVolumeCode = 0x62;
constexpr int kMuteCode = 0x8D;
constexpr int kSharpnessCode = 0x87;
constexpr int kOledUsageHoursCode = 0x33;
constexpr int kOledUsageMinutesCode = 0x34;

class VcpEntryRowsControllerTest : public ::testing::Test {
 protected:
  // The rows of `tab` on a KRE27FWM, all enabled.
  void open(HomeTab tab) {
    // The fixed low priority here is why the expected writes in the tests carry VcpPriority::low.
    rows_ = std::make_unique<VcpEntryRowsController>(
        stack_.loop, stack_.cache, stack_.service, monitor_, spec_,
        VcpEntryRowsController::Config{.entries = vcpEntriesForTab(spec_, tab),
                                       .watchedCodes = {},
                                       .readWhenMissing = {},
                                       .enableState = nullptr,
                                       .priority = [] { return VcpPriority::low; }});
  }
  // EXPECT_NE records a failure but does not stop the test, so an absent code yields the index one
  // past the end. view() then throws from at() instead of reading outside the rows.
  std::size_t rowOf(int code) const {
    const auto& entries = rows_->entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [code](const auto& e) { return e->code == code; });
    EXPECT_NE(found, entries.end()) << "no row for code " << code;
    return static_cast<std::size_t>(found - entries.begin());
  }
  const VcpRowView& view(int code) const { return rows_->state().rows.at(rowOf(code)); }
  // Settles every read still waiting with `value` of 100.
  void answerReads(std::uint32_t value) {
    // Tests may have settled some reads themselves, so those are skipped and keep their own
    // result. The loop runs once afterwards, when every waiting read has its answer.
    for (auto& read : stack_.service->reads) {
      if (!read.promise.isSettled()) read.promise.resolve(VcpReadResult{value, 100, true, std::nullopt});
    }
    stack_.loop.runPending();
  }
  // Keeps the order in which the writes were issued, so comparing the whole vector checks their
  // number and sequence as well as their values.
  std::vector<Write> writesOf(int code) const {
    std::vector<Write> found;
    for (const auto& write : stack_.service->writes) {
      if (write.code == code) found.push_back(write);
    }
    return found;
  }

  testing::VcpStack stack_;
  Monitor monitor_ = monitorOf("m1", "KRE27FWM");
  // Initialised from monitor_, so it has to be declared after it.
  const VcpSpec& spec_ = specOf(monitor_);
  // Declared last so that it is destroyed first: closing the controller still writes waiting
  // values through the service held in stack_.
  std::unique_ptr<VcpEntryRowsController> rows_;
};

TEST_F(VcpEntryRowsControllerTest, ReadsAfterTheFrameAndActionsShowWithoutAnyRead) {
  open(HomeTab::picture);
  EXPECT_TRUE(stack_.service->reads.empty());
  EXPECT_EQ(view(kBrightnessCode).control, VcpRowControl::loading);
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kBrightnessCode), 1U);
  EXPECT_EQ(stack_.service->readCount(kVcpResetCode), 0U);
  EXPECT_EQ(view(kVcpResetCode).control, VcpRowControl::actions);
  // An action has nothing to read, yet it gets a successful cache entry of 0 out of 255, which
  // keeps its row from waiting for a reading.
  EXPECT_EQ(stack_.entry(monitor_, kVcpResetCode), VcpCacheEntry::success(0, 255));

  answerReads(40);
  EXPECT_EQ(view(kBrightnessCode).control, VcpRowControl::continuous);
  EXPECT_EQ(view(kBrightnessCode).value, 40U);
  // No row is left on a spinner, and nothing is read twice.
  for (const auto& row : rows_->state().rows) EXPECT_NE(row.control, VcpRowControl::loading) << row.caption;
  // A second frame would send the read again if the controller did not treat the cached value as
  // present.
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kBrightnessCode), 1U);
}

TEST_F(VcpEntryRowsControllerTest, AFailedReadShowsReadFailed) {
  open(HomeTab::picture);
  stack_.loop.renderFrame();
  stack_.service->readOf(kSharpnessCode).promise.resolve(VcpReadResult{0, 0, false, "No answer"});
  stack_.loop.runPending();
  EXPECT_EQ(view(kSharpnessCode).control, VcpRowControl::readFailed);
}

TEST_F(VcpEntryRowsControllerTest, SliderMovesWriteOncePerPauseAndChoicesAtOnce) {
  open(HomeTab::picture);
  stack_.loop.renderFrame();
  answerReads(50);
  const auto brightness = rowOf(kBrightnessCode);
  // The moves fall at 0, 100 and 200 ms and the loop ends at 300 ms. Each move restarts the 180 ms
  // pause, so the single write is due at 380 ms with 60. A pause that was not restarted would have
  // fired at 180 ms with 55.
  for (const std::uint32_t value : {51U, 55U, 60U}) {
    rows_->change(brightness, value);
    stack_.loop.advance(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(view(kBrightnessCode).value, 60U);  // shown at once
  EXPECT_TRUE(writesOf(kBrightnessCode).empty());
  stack_.loop.advance(std::chrono::milliseconds(80));
  EXPECT_EQ(writesOf(kBrightnessCode), (std::vector<Write>{{"m1", kBrightnessCode, 60, VcpPriority::low}}));

  // A choice goes out at once and drops a slider value of the same code still waiting.
  const auto sharpness = rowOf(kSharpnessCode);
  rows_->change(sharpness, 75);
  rows_->changeNow(sharpness, 25);
  // One second is well past the pause, so a 75 that had not been dropped would appear here as a
  // second write, after the 25.
  stack_.loop.advance(std::chrono::seconds(1));
  EXPECT_EQ(writesOf(kSharpnessCode), (std::vector<Write>{{"m1", kSharpnessCode, 25, VcpPriority::low}}));
}

TEST_F(VcpEntryRowsControllerTest, VolumeWhileMutedAlsoUnmutes) {
  open(HomeTab::system);
  stack_.loop.renderFrame();
  answerReads(30);
  // answerReads gave the mute code 30 like every other row, so the muted value 1 is put into the
  // cache by hand before the volume moves.
  stack_.cache->setSuccess(monitor_.id, kMuteCode, 1, 2);
  rows_->change(rowOf(kVolumeCode), 31);
  stack_.loop.advance(std::chrono::milliseconds(180));
  EXPECT_EQ(writesOf(kVolumeCode).size(), 1U);
  EXPECT_EQ(writesOf(kMuteCode), (std::vector<Write>{{"m1", kMuteCode, 2, VcpPriority::low}}));
  // The cache has to follow the extra write too, or the next volume step would still find the
  // monitor muted and write the mute code again.
  EXPECT_EQ(stack_.entry(monitor_, kMuteCode)->value, 2U);
}

TEST_F(VcpEntryRowsControllerTest, ResetsAskFirstAndReadTheirTabAgainOnceSettled) {
  open(HomeTab::picture);
  stack_.loop.renderFrame();
  answerReads(50);
  const auto reset = rowOf(kVcpResetCode);
  // confirmationFor only tells what to ask; trigger below writes straight away. A caller must
  // therefore ask for the confirmation first. A slider row has none and gives nullopt.
  EXPECT_EQ(rows_->confirmationFor(reset, 1),
            (VcpActionConfirmation{VcpActionConfirmationKind::reset, HomeTab::picture}));
  EXPECT_EQ(rows_->confirmationFor(rowOf(kBrightnessCode), 1), std::nullopt);

  rows_->trigger(reset, 1);
  EXPECT_EQ(writesOf(kVcpResetCode), (std::vector<Write>{{"m1", kVcpResetCode, 1, VcpPriority::low}}));
  // The picture tab's values stay cached for the whole settling time of 4000 ms: 3999 ms keeps the
  // brightness entry, and the next millisecond makes it due for reading again.
  stack_.loop.advance(std::chrono::milliseconds(3999));
  EXPECT_TRUE(stack_.entry(monitor_, kBrightnessCode));
  stack_.loop.advance(std::chrono::milliseconds(1));
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kBrightnessCode), 2U);  // read again
  // The second read has not been answered, so the row is back on loading instead of showing the
  // value from before the reset.
  EXPECT_EQ(view(kBrightnessCode).control, VcpRowControl::loading);
}

TEST_F(VcpEntryRowsControllerTest, FactoryResetEmptiesTheCacheAfterTheModelsSettleDelay) {
  open(HomeTab::system);
  stack_.loop.renderFrame();
  answerReads(50);
  const auto row = rowOf(kFactoryResetCode);
  EXPECT_EQ(rows_->confirmationFor(row, 1)->kind, VcpActionConfirmationKind::factoryReset);
  rows_->trigger(row, 1);
  // The delay is taken from the model's traits, so the two checks sit one millisecond before and
  // exactly on the deadline whatever its length. Volume stands in for the rest of the cache.
  const auto settle = resetSettleDelayOf(spec_.traits);
  stack_.loop.advance(settle - std::chrono::milliseconds(1));
  EXPECT_TRUE(stack_.entry(monitor_, kVolumeCode));
  stack_.loop.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(stack_.entry(monitor_, kVolumeCode));
}

TEST_F(VcpEntryRowsControllerTest, OledUsageIsReadAfreshOnEveryOpeningAndFailsAsAWhole) {
  // Seeded before opening, so both codes already have usable values. If the controller accepted
  // them, the read counts below would be 0 instead of 1.
  stack_.cache->setSuccess(monitor_.id, kOledUsageHoursCode, 5, 0xFFFF);
  stack_.cache->setSuccess(monitor_.id, kOledUsageMinutesCode, 7, 59);
  open(HomeTab::oledCare);
  stack_.loop.runPending();  // the old readings are dropped
  stack_.loop.renderFrame();
  EXPECT_EQ(stack_.service->readCount(kOledUsageHoursCode), 1U);
  EXPECT_EQ(stack_.service->readCount(kOledUsageMinutesCode), 1U);
  stack_.service->succeed(kOledUsageHoursCode, 12, 0xFFFF);
  // The hours were read successfully as 12, but the minutes fail. Both make up one usage figure,
  // so the hours row must show the failure too.
  stack_.service->readOf(kOledUsageMinutesCode).promise.resolve(VcpReadResult{0, 0, false, std::nullopt});
  stack_.loop.runPending();
  EXPECT_EQ(view(kOledUsageHoursCode).control, VcpRowControl::readFailed);
}

// A frequency reports its value alone (a maximum of 0): that is a reading, not a failure.
TEST_F(VcpEntryRowsControllerTest, AReadingWithoutMaximumFeedsItsProcedure) {
  constexpr int kVerticalFrequencyCode = 0xAE;
  open(HomeTab::system);
  stack_.loop.renderFrame();
  stack_.service->succeed(kVerticalFrequencyCode, 14400, 0);
  stack_.loop.runPending();
  EXPECT_EQ(view(kVerticalFrequencyCode).control, VcpRowControl::procedureText);
  EXPECT_FALSE(view(kVerticalFrequencyCode).text.empty());
}

// A sub-setting changes only its own bits: PIP location (bits 4-7) from Right Top to Left
// Bottom keeps size and PBP size.
TEST_F(VcpEntryRowsControllerTest, ACompositeSubSettingChangesOnlyItsBits) {
  open(HomeTab::pipPbp);
  stack_.loop.renderFrame();
  answerReads(0);
  stack_.cache->setSuccess(monitor_.id, kPipPbpLayoutCode, 0x112, 0xFFFF);  // PBP aspect, right top, large
  const auto row = rowOf(kPipPbpLayoutCode);
  ASSERT_EQ(view(kPipPbpLayoutCode).control, VcpRowControl::composite);
  EXPECT_EQ(view(kPipPbpLayoutCode).subFields.at(1).value, 1);
  // Sub-field 1 occupies bits 4-7: 0x112 with those bits cleared is 0x102, and 2 shifted left by 4
  // adds 0x20, giving 0x122.
  rows_->changeSubField(row, 1, 2);
  EXPECT_EQ(writesOf(kPipPbpLayoutCode), (std::vector<Write>{{"m1", kPipPbpLayoutCode, 0x122, VcpPriority::low}}));
  // This is compared with the cached value, which the first change has already moved to 0x122. No
  // answer from the monitor is needed in between.
  rows_->changeSubField(row, 1, 2);  // the chip already selected: nothing
  EXPECT_EQ(writesOf(kPipPbpLayoutCode).size(), 1U);
}

// Switching static screen detection on writes the switch bit at once, shows the sub-settings,
// and half a second later stores the monitor's sub-settings with the switch bit kept; a
// reducing-level slider (bits 8-10) is written after the pause.
TEST_F(VcpEntryRowsControllerTest, StaticScreenDetectionRereadsAfterSwitchingOn) {
  open(HomeTab::oledCare);
  stack_.loop.runPending();
  stack_.loop.renderFrame();
  answerReads(0);
  const auto row = rowOf(kStaticScreenDetectionCode);
  // Sub-field 3 depends on the switch in bit 0, which is still 0 after the answered read.
  EXPECT_FALSE(view(kStaticScreenDetectionCode).subFields.at(3).shown);
  rows_->changeSubField(row, 0, 1);
  EXPECT_EQ(writesOf(kStaticScreenDetectionCode),
            (std::vector<Write>{{"m1", kStaticScreenDetectionCode, 0x1, VcpPriority::low}}));
  EXPECT_TRUE(view(kStaticScreenDetectionCode).subFields.at(3).shown);
  stack_.loop.advance(std::chrono::milliseconds(500));
  // The monitor's answer 0x312 has bit 0 clear. Storing it unchanged would turn the switch off
  // again in the view, so the bit is put back: 0x312 | 1 = 0x313.
  stack_.service->readOf(kStaticScreenDetectionCode).promise.resolve(VcpReadResult{0x312, 0xFFFF, true, std::nullopt});
  stack_.loop.runPending();
  EXPECT_EQ(stack_.entry(monitor_, kStaticScreenDetectionCode)->value, 0x313U);

  // Both values fall within one pause, so only 6 is written: 0x313 without bits 8-10 is 0x013, and
  // 6 shifted left by 8 adds 0x600. With the earlier switch write that makes two.
  rows_->changeSubField(row, 3, 5);
  rows_->changeSubField(row, 3, 6);
  stack_.loop.advance(std::chrono::milliseconds(180));
  EXPECT_EQ(writesOf(kStaticScreenDetectionCode).back().value, 0x613U);
  EXPECT_EQ(writesOf(kStaticScreenDetectionCode).size(), 2U);

  // Switched on and off again within the half second: the late reading is not stored.
  rows_->changeSubField(row, 0, 0);
  rows_->changeSubField(row, 0, 1);
  rows_->changeSubField(row, 0, 0);
  // Counted after the last switch-off, so a delayed read left over from switching on would show as
  // an increase. The cached value ends as 0x613 without bit 0, which is 0x612.
  const auto readsBefore = stack_.service->readCount(kStaticScreenDetectionCode);
  stack_.loop.advance(std::chrono::seconds(1));
  EXPECT_EQ(stack_.service->readCount(kStaticScreenDetectionCode), readsBefore);
  EXPECT_EQ(stack_.entry(monitor_, kStaticScreenDetectionCode)->value, 0x612U);
}

// A slider value still waiting when the card closes is written (the cache already shows it),
// queued reads are withdrawn, and nothing is left loading.
TEST_F(VcpEntryRowsControllerTest, ClosingWritesWhatWaitsAndLeavesNothingLoading) {
  open(HomeTab::picture);
  stack_.loop.renderFrame();
  stack_.service->succeed(kBrightnessCode, 50, 100);
  stack_.loop.runPending();
  rows_->change(rowOf(kBrightnessCode), 64);
  // Destroying the controller is what closes the card. The 64 has not waited out its pause, so it
  // must be written here or be lost.
  rows_.reset();
  EXPECT_EQ(writesOf(kBrightnessCode), (std::vector<Write>{{"m1", kBrightnessCode, 64, VcpPriority::low}}));
  // Only brightness was answered, so the sharpness read is still outstanding and has to be
  // cancelled under its cache key.
  EXPECT_NE(std::find(stack_.service->cancelledTags.begin(), stack_.service->cancelledTags.end(),
                      VcpCacheController::keyOf("m1", kSharpnessCode)),
            stack_.service->cancelledTags.end());
  stack_.loop.runPending();
  for (const auto& [key, entry] : *stack_.cache->state()) EXPECT_FALSE(entry.loading) << key;
}

}  // namespace
}  // namespace dravolin
