#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/commands/failed_reads.h"
#include "cli/live_session.h"

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

int runGet(CommandContext& context) {
  rejectUnknownOptions(context.arguments);
  if (context.arguments.size() < 2) throw UsageError("expected MONITOR and at least one CODE");
  std::vector<int> codes;
  for (auto it = std::next(context.arguments.begin()); it != context.arguments.end(); ++it) codes.push_back(parseVcpCode(*it));

  LiveSession session(context.simulate);
  const auto& monitor = session.resolve(context.arguments.front());
  Json report = Json::array();
  std::size_t failed = 0;
  for (const int code : codes) {
    const auto result = session.read(monitor, code);
    failed += result.ok ? 0 : 1;
    report.push_back(Json{{"code", code},
                          {"ok", result.ok},
                          {"value", result.value},
                          {"maximum", result.maximum},
                          {"error", result.error ? Json(*result.error) : Json(nullptr)}});
    if (!context.json) {
      context.out << "0x" << std::hex << std::uppercase << code << std::dec << "  ";
      if (result.ok) {
        context.out << result.value << " (maximum " << result.maximum << ")\n";
      } else {
        context.out << "failed: " << result.error.value_or("Read failed") << '\n';
      }
    }
  }
  if (context.json) context.out << report.dump() << '\n';
  return reportFailedReads(context, "get", failed, codes.size());
}

}  // namespace

Command getCommand() {
  return {"get", "get MONITOR CODE...",
          "Reads VCP codes (decimal or 0x hex) from a monitor through the same gate the application\n"
          "uses. MONITOR is an index or letter from 'list', or a monitor id. When a read fails, says\n"
          "how many did and exits with 2.\n"
          "\n"
          "--json prints [{\"code\", \"ok\", \"value\", \"maximum\", \"error\"}]\n",
          runGet};
}

}  // namespace dravolin::cli
