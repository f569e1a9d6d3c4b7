#pragma once

#include "cli/command.h"

namespace dravolin::cli {

Command edidCommand();
Command specCommand();
Command rulesCommand();
Command listCommand();
Command getCommand();
Command setCommand();
Command dumpCommand();

}  // namespace dravolin::cli
