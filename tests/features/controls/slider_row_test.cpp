/*
 * Pins how typed text becomes a value and how a slider row turns cache entries and user input into
 * what it shows and reports. A row gets its entry, enabled flag and reason through `update`, and
 * sends each value the user asks for to its callback; the owner is expected to answer with another
 * `update`. The shared fixture only collects the reports, so its tests supply every new entry
 * themselves, while the owner test closes the loop. Typing follows a fixed course: focus, edit,
 * then a commit by Enter or by leaving the field.
 */
#include "features/controls/slider_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "features/controls/numeric_field.h"

namespace dravolin {
namespace {

struct CommitCase {
  const char* text;
  std::optional<std::uint32_t> current;
  std::optional<std::uint32_t> maximum;
  const char* shown;
  std::optional<std::uint32_t> reported;
};

// Text that is empty, holds a non-digit or has no maximum to be checked against brings the current
// value back and reports nothing; thus "-5" restores 40 and is not clamped to 0. A number is
// clamped to the maximum and reported only if it differs from the current value. With no current
// value to restore, the field stays empty.
TEST(NumericFieldTest, CommitClampsReportsChangesAndRestoresWhatIsNotANumber) {
  const std::vector<CommitCase> cases = {
      {"250", 40, 100, "100", 100},         // beyond the maximum: clamped
      {"75", 40, 100, "75", 75},
      {"40", 40, 100, "40", std::nullopt},  // unchanged: nothing to report
      {"007", 40, 100, "7", 7},             // leading zeros are dropped from the text
      {"0", 40, 100, "0", 0},
      {"", 40, 100, "40", std::nullopt},    // empty: the current value comes back
      {"4x", 40, 100, "40", std::nullopt},
      {"-5", 40, 100, "40", std::nullopt},
      {"60", 40, 50, "50", 50},             // the monitor's own maximum rules
      {"60", 40, std::nullopt, "40", std::nullopt},  // no maximum yet: nothing can be committed
      {"", std::nullopt, 100, "", std::nullopt},
      {"99999999999999999999999", 40, 100, "100", 100},  // too long for any integer type
  };
  for (const auto& c : cases) {
    const auto outcome = commitNumericText(c.text, c.current, c.maximum);
    EXPECT_EQ(outcome.text, c.shown) << c.text;
    EXPECT_EQ(outcome.reported, c.reported) << c.text;
  }
}

// The limit is the maximum's digit count plus one: 4 for 100, 3 for 50, and 2 for 0, which counts
// as one digit. The spare digit lets a number beyond the range be typed and then clamped on
// commit. Other characters go before the cut: cutting "1a2-3" to four characters first would leave
// 12, not 123.
TEST(NumericFieldTest, InputKeepsDigitsOnlyUpToOneMoreThanTheMaximumHas) {
  EXPECT_EQ(filterNumericInput("1a2-3", 100), "123");
  EXPECT_EQ(filterNumericInput("12345", 100), "1234");
  EXPECT_EQ(filterNumericInput("12345", 50), "123");
  EXPECT_EQ(filterNumericInput("", 100), "");
  EXPECT_EQ(numericFieldLength(0), 2U);
}

class SliderRowTest : public ::testing::Test {
 protected:
  // `row` is constructed before `reported`, so its callback may run only once the fixture is
  // complete.
  SliderRow row{[this](std::uint32_t value) { reported.push_back(value); }};
  std::vector<std::uint32_t> reported;
};

TEST_F(SliderRowTest, WhileLoadingShowsAPlaceholderRangeAndCannotBeDragged) {
  // No entry and a pending one must look alike. The second pass also shows that the drag and step
  // of the first left no trace in the row.
  for (const auto& state : {std::optional<VcpCacheEntry>(), std::optional(VcpCacheEntry::pending())}) {
    row.update(state, true, std::nullopt);
    EXPECT_EQ(row.phase(), SliderRowPhase::loading);
    EXPECT_EQ(row.sliderMaximum(), 100U);
    EXPECT_EQ(row.divisions(), 100U);
    EXPECT_EQ(row.thumbValue(), 0U);
    EXPECT_FALSE(row.sliderReacts());
    row.drag(40);
    row.step(+1);
    EXPECT_FALSE(row.canStepUp());
    EXPECT_EQ(row.text(), "");
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(SliderRowTest, PhasesFollowTheCacheEntry) {
  row.update(VcpCacheEntry::failure("Read failed"), true, std::nullopt);
  EXPECT_EQ(row.phase(), SliderRowPhase::failed);
  row.drag(10);
  EXPECT_TRUE(reported.empty()) << "a failed row does not move";

  // Put together field by field because `success` is given a value along with its maximum, and
  // this state has only the value.
  row.update(VcpCacheEntry{std::nullopt, false, std::nullopt, 30U}, true, std::nullopt);
  EXPECT_EQ(row.phase(), SliderRowPhase::blank) << "a value without maximum is neither ready nor failed";

  row.update(VcpCacheEntry::success(30, 80), true, std::nullopt);
  EXPECT_EQ(row.phase(), SliderRowPhase::ready);
  EXPECT_EQ(row.sliderMaximum(), 80U);
  EXPECT_EQ(row.divisions(), 80U);
  EXPECT_EQ(row.thumbValue(), 30U);
  EXPECT_EQ(row.text(), "30");
}

TEST_F(SliderRowTest, DraggingReportsEveryPositionRoundedAndInsideTheRange) {
  row.update(VcpCacheEntry::success(30, 50), true, std::nullopt);
  // With a maximum of 50, 30.4 gives 30, 30.5 rounds up to 31, 49.6 gives 50, 75 is cut to 50 and
  // -3 is raised to 0, which matters because the reported type has no negative numbers.
  for (const double position : {30.4, 30.5, 30.5, 49.6, 75.0, -3.0}) row.drag(position);
  EXPECT_EQ(reported, (std::vector<std::uint32_t>{30, 31, 31, 50, 50, 0}))
      << "repeated positions are reported too: the debounce makes them cheap";
}

TEST_F(SliderRowTest, StepsMoveByOneAndStopAtTheMonitorsMaximum) {
  row.update(VcpCacheEntry::success(50, 50), true, std::nullopt);
  EXPECT_FALSE(row.canStepUp());
  EXPECT_TRUE(row.canStepDown());
  row.step(+1);
  EXPECT_TRUE(reported.empty()) << "+ at the maximum reports nothing";
  // Reports 49, but the fixture does not feed it back, so the row at 0 below needs an entry of its
  // own.
  row.step(-1);
  EXPECT_EQ(reported, (std::vector<std::uint32_t>{49}));

  row.update(VcpCacheEntry::success(0, 50), true, std::nullopt);
  EXPECT_FALSE(row.canStepDown());
  row.step(-1);
  EXPECT_EQ(reported.size(), 1U) << "− at 0 reports nothing";
}

// One edit is committed twice. `submit` clamps 250 to 100 and reports it, and the owner's `update`
// makes 100 the current value; when the focus leaves, the text "100" equals that value and nothing
// more is reported.
TEST(SliderRowOwnerTest, TypingBeyondTheRangeCommitsTheMaximumOnce) {
  // Like the card, the owner feeds every reported value straight back as the row's new entry.
  std::vector<std::uint32_t> reported;
  SliderRow* self = nullptr;
  // The callback needs the row it is handed to, so it goes through `self`, which is set before the
  // first edit can report anything.
  SliderRow row([&](std::uint32_t value) {
    reported.push_back(value);
    self->update(VcpCacheEntry::success(value, 100), true, std::nullopt);
  });
  self = &row;
  row.update(VcpCacheEntry::success(40, 100), true, std::nullopt);
  row.setFocused(true);
  row.edit("250");
  row.submit();
  row.setFocused(false);  // Enter, then the focus moves on: both commit
  EXPECT_EQ(row.text(), "100");
  EXPECT_EQ(reported, (std::vector<std::uint32_t>{100}));
}

TEST_F(SliderRowTest, LeavingAnEmptiedFieldRestoresTheValueWithoutReporting) {
  row.update(VcpCacheEntry::success(40, 100), true, std::nullopt);
  row.setFocused(true);
  row.edit("");
  // Leaving the field commits just as Enter does, and empty text falls back to the entry's 40.
  row.setFocused(false);
  EXPECT_EQ(row.text(), "40");
  EXPECT_TRUE(reported.empty());
}

TEST_F(SliderRowTest, OutsideChangesReplaceTheTextUnlessTheUserIsTyping) {
  row.update(VcpCacheEntry::success(40, 100), true, std::nullopt);
  row.update(VcpCacheEntry::success(55, 100), true, std::nullopt);
  EXPECT_EQ(row.text(), "55");

  row.setFocused(true);
  row.edit("7");
  // The entry moves to 60 under the typed 7, so the commit that follows must take the text, not
  // the newer entry.
  row.update(VcpCacheEntry::success(60, 100), true, std::nullopt);
  EXPECT_EQ(row.text(), "7") << "typing is never overwritten";
  row.submit();
  EXPECT_EQ(reported, (std::vector<std::uint32_t>{7}));

  // The field has to lose the focus before the removal can show, because a focused field keeps its
  // text.
  row.setFocused(false);
  row.update(VcpCacheEntry::success(7, 100), true, std::nullopt);
  row.update(std::nullopt, true, std::nullopt);
  EXPECT_EQ(row.text(), "") << "an entry removed from the cache empties the field";
}

TEST_F(SliderRowTest, ALockedRowOnlyShowsItsCaptionAndTheReason) {
  // The entry is complete, with value and maximum, so the disabled flag alone is what stops the
  // drag below.
  row.update(VcpCacheEntry::success(40, 100), false, "vcpReasonRestrictedByDcr");
  EXPECT_TRUE(row.showsReason());
  EXPECT_FALSE(row.sliderReacts());
  row.drag(60);
  EXPECT_TRUE(reported.empty());

  row.update(VcpCacheEntry::success(40, 100), false, std::nullopt);
  EXPECT_FALSE(row.showsReason()) << "no reason, no tooltip";
}

}  // namespace
}  // namespace dravolin
