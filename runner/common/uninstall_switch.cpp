#include "runner/common/uninstall_switch.h"

namespace dravolin::runner {
namespace {

constexpr std::string_view kSwitchName = "uninstall";

// Only A–Z fold: the rule must not depend on the process's locale.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowerCaseName) {
  if (text.size() != lowerCaseName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (asciiLower(text[i]) != lowerCaseName[i]) return false;
  }
  return true;
}

}  // namespace

bool isUninstallSwitch(std::string_view argument) {
  if (argument.size() < 2) return false;
  if (argument.size() > 2 && argument.starts_with("--")) {
    argument.remove_prefix(2);
  } else if (argument.front() == '/' || argument.front() == '-') {
    argument.remove_prefix(1);
  } else {
    return false;
  }
  return equalsIgnoringAsciiCase(argument, kSwitchName);
}

}  // namespace dravolin::runner
