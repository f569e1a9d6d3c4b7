#pragma once

#include "cli/command.h"

namespace dravolin::cli {

Command edidCommand();
Command specCommand();
Command rulesCommand();

}  // namespace dravolin::cli
