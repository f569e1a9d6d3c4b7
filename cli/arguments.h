#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/monitors/specs/home_tab.h"

namespace dravolin::cli {

// Removes `--name VALUE` or `--name=VALUE` from `arguments` and returns VALUE; throws
// UsageError when the option is given without a value.
std::optional<std::string> takeOption(std::vector<std::string>& arguments, std::string_view name);
// Removes the flag `--name` and reports whether it was there.
bool takeFlag(std::vector<std::string>& arguments, std::string_view name);
// Throws UsageError naming the first argument that looks like an unknown option. A negative
// number ("-5") is an argument, left to the number parser to refuse.
void rejectUnknownOptions(const std::vector<std::string>& arguments);

// A number written in decimal or as 0x-prefixed hexadecimal, within [min, max]; `what` names
// it in the UsageError for anything else, which tells a value out of range from no number.
long parseNumber(std::string_view text, long min, long max, std::string_view what);
// A VCP code, 0..255.
int parseVcpCode(std::string_view text);

// A tab by its name ("pipPbp"); the UsageError for any other name lists the tabs.
HomeTab parseHomeTab(std::string_view name);

}  // namespace dravolin::cli
