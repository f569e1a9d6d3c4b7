#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "cli/command.h"

namespace dravolin::cli {

std::optional<std::string> takeOption(std::vector<std::string>& arguments, std::string_view name) {
  const std::string prefix = std::string(name) + "=";
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (it->starts_with(prefix)) {
      auto value = it->substr(prefix.size());
      arguments.erase(it);
      return value;
    }
    if (*it == name) {
      if (std::next(it) == arguments.end()) throw UsageError(std::string(name) + " needs a value");
      auto value = *std::next(it);
      arguments.erase(it, std::next(it, 2));
      return value;
    }
  }
  return std::nullopt;
}

bool takeFlag(std::vector<std::string>& arguments, std::string_view name) {
  const auto found = std::find(arguments.begin(), arguments.end(), name);
  if (found == arguments.end()) return false;
  arguments.erase(found);
  return true;
}

void rejectUnknownOptions(const std::vector<std::string>& arguments) {
  for (const auto& argument : arguments) {
    const bool negativeNumber = argument.size() > 1 && std::isdigit(static_cast<unsigned char>(argument[1])) != 0;
    if (argument.size() > 1 && argument.starts_with("-") && !negativeNumber) {
      throw UsageError("unknown option " + argument);
    }
  }
}

long parseNumber(std::string_view text, long min, long max, std::string_view what) {
  auto digits = text;
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  const bool whole = !digits.empty() && end == digits.data() + digits.size();
  if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
    throw UsageError(std::string(what) + " must be a number from " + std::to_string(min) + " to " + std::to_string(max) +
                     " (decimal or 0x hex), not '" + std::string(text) + "'");
  }
  const bool fitsLong = error == std::errc() && magnitude <= static_cast<unsigned long long>(std::numeric_limits<long>::max());
  const long value = fitsLong ? (negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude)) : 0;
  if (!fitsLong || value < min || value > max) {
    throw UsageError("'" + std::string(text) + "' is out of range: " + std::string(what) + " must be from " +
                     std::to_string(min) + " to " + std::to_string(max));
  }
  return value;
}

int parseVcpCode(std::string_view text) { return static_cast<int>(parseNumber(text, 0, 255, "a VCP code")); }

HomeTab parseHomeTab(std::string_view name) {
  if (const auto tab = homeTabFromName(name)) return *tab;
  std::string names;
  for (const auto tab : kHomeTabs) names += (names.empty() ? "" : ", ") + std::string(homeTabName(tab));
  throw UsageError("unknown tab '" + std::string(name) + "'; tabs are " + names);
}

}  // namespace dravolin::cli
