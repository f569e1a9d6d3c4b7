#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// The small number field beside a slider. It takes digits only, and at most one digit more
// than the maximum has, so a typed value can overshoot (and be clamped) but never overflow.
std::size_t numericFieldLength(std::uint32_t maximum);
std::string filterNumericInput(std::string_view typed, std::uint32_t maximum);

// What committing the field's text leads to: the text it shows afterwards and the value to
// report, if any.
struct NumericCommit {
  std::string text;
  std::optional<std::uint32_t> reported;
  friend bool operator==(const NumericCommit&, const NumericCommit&) = default;
};

// A number is clamped to 0…maximum and reported when it differs from `current`. Anything
// else (empty text, no maximum yet) puts the current value back, or nothing when there is none.
NumericCommit commitNumericText(std::string_view text, std::optional<std::uint32_t> current,
                                std::optional<std::uint32_t> maximum);

}  // namespace dravolin
