#include "features/controls/numeric_field.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace dravolin {

std::size_t numericFieldLength(std::uint32_t maximum) { return std::to_string(maximum).size() + 1; }

std::string filterNumericInput(std::string_view typed, std::uint32_t maximum) {
  std::string digits;
  for (const char c : typed) {
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) digits.push_back(c);
  }
  digits.resize(std::min(digits.size(), numericFieldLength(maximum)));
  return digits;
}

NumericCommit commitNumericText(std::string_view text, std::optional<std::uint32_t> current,
                                std::optional<std::uint32_t> maximum) {
  const auto restored = NumericCommit{current ? std::to_string(*current) : std::string(), std::nullopt};
  if (!maximum || text.empty()) return restored;
  std::uint64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (end != text.data() + text.size()) return restored;
  // A run of digits too long for 64 bits is still a number, just far above the maximum.
  if (error == std::errc::result_out_of_range) parsed = *maximum;
  else if (error != std::errc()) return restored;
  const auto clamped = static_cast<std::uint32_t>(std::min<std::uint64_t>(parsed, *maximum));
  return {std::to_string(clamped), clamped != current ? std::optional(clamped) : std::nullopt};
}

}  // namespace dravolin
