#include "features/controls/numeric_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dravolin {
namespace {

struct CommitCase {
  const char* text;
  std::optional<std::uint32_t> current;
  std::optional<std::uint32_t> maximum;
  const char* shown;
  std::optional<std::uint32_t> reported;
};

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

TEST(NumericFieldTest, InputKeepsDigitsOnlyUpToOneMoreThanTheMaximumHas) {
  EXPECT_EQ(filterNumericInput("1a2-3", 100), "123");
  EXPECT_EQ(filterNumericInput("12345", 100), "1234");
  EXPECT_EQ(filterNumericInput("12345", 50), "123");
  EXPECT_EQ(filterNumericInput("", 100), "");
  EXPECT_EQ(numericFieldLength(0), 2U);
}

}  // namespace
}  // namespace dravolin
