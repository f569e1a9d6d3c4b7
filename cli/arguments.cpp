#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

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
    if (argument.size() > 1 && argument.starts_with("-")) throw UsageError("unknown option " + argument);
  }
}

long parseNumber(std::string_view text, long min, long max, std::string_view what) {
  int base = 10;
  auto digits = text;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < min || value > max) {
    throw UsageError(std::string(what) + " must be a number from " + std::to_string(min) + " to " + std::to_string(max) +
                     " (decimal or 0x hex), not '" + std::string(text) + "'");
  }
  return value;
}

int parseVcpCode(std::string_view text) { return static_cast<int>(parseNumber(text, 0, 255, "a VCP code")); }

}  // namespace dravolin::cli
