#include "cli/commands/failed_reads.h"

namespace dravolin::cli {

int reportFailedReads(CommandContext& context, std::string_view command, std::size_t failed, std::size_t total) {
  if (failed == 0) return kExitOk;
  context.err << "kelvanectl " << command << ": " << failed << " of " << total << (total == 1 ? " read" : " reads") << " failed\n";
  return kExitFailure;
}

}  // namespace dravolin::cli
