#pragma once

#include <cstddef>
#include <string_view>

#include "cli/command.h"

namespace dravolin::cli {

// The exit code of a command that read `total` codes, `failed` of them without an answer: a
// failure, told on the error stream with the count, as soon as one read failed.
int reportFailedReads(CommandContext& context, std::string_view command, std::size_t failed, std::size_t total);

}  // namespace dravolin::cli
