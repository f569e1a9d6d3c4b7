#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/commands/failed_reads.h"
#include "cli/commands/live_values.h"
#include "core/locale/app_localizations.h"
#include "features/monitors/rules/vcp_texts.h"
#include "features/monitors/specs/vcp_categories.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/vcp/vcp_cache_controller.h"

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

std::vector<int> codesToRead(const VcpSpecEntry& entry) {
  if (entry.writeOnly) return {};
  if (const auto* procedure = vcpEntryAs<ProcedureVcpEntry>(entry)) return procedure->readCodes();
  return {entry.code};
}

int runDump(CommandContext& context) {
  const auto tabName = takeOption(context.arguments, "--tab");
  rejectUnknownOptions(context.arguments);
  if (context.arguments.size() != 1) throw UsageError("expected exactly one MONITOR");
  const auto tab = tabName ? std::optional(parseHomeTab(*tabName)) : std::nullopt;

  LiveSession session(context.simulate);
  const auto& monitor = session.resolve(context.arguments.front());
  const auto& spec = resolveVcpSpec(monitor.name, monitor.manufacturerId);
  const auto entries = tab ? vcpEntriesForTab(spec, *tab) : spec.entries;

  const auto started = session.loop().now();
  std::vector<int> codes;
  for (const auto& entry : entries) {
    for (const int code : codesToRead(*entry)) {
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
  }
  session.readAll(monitor, codes);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(session.loop().now() - started);
  const auto failed = static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), [&](int code) {
    const auto cached = session.cache().read(monitor.id, code);
    return !cached || !cached->value;
  }));

  const auto& english = lookupAppLocalizations(Locale("en"));
  Json rows = Json::array();
  for (const auto& entry : entries) {
    if (entry->writeOnly) continue;
    const auto cached = session.cache().read(monitor.id, entry->code);
    const bool ok = cached && cached->value.has_value();
    const auto state = enableStateReadingAsNeeded(session, monitor, spec, *entry);
    rows.push_back(Json{{"id", entry->id},
                        {"code", entry->code},
                        {"caption", resolveVcpEntryCaption(*entry)},
                        {"ok", ok},
                        {"value", ok ? Json(*cached->value) : Json(nullptr)},
                        {"maximum", ok ? Json(cached->maximum.value_or(0)) : Json(nullptr)},
                        {"label", ok ? Json(displayValue(session, monitor, *entry, *cached->value)) : Json(nullptr)},
                        {"enabled", state.enabled},
                        {"ruleId", state.ruleId ? Json(*state.ruleId) : Json(nullptr)},
                        {"reason", state.reason ? Json(localizedVcpReason(english, *state.reason)) : Json(nullptr)},
                        {"error", !ok && cached && cached->error ? Json(*cached->error) : Json(nullptr)}});
  }
  if (context.json) {
    context.out << Json{{"monitor", monitor.id},
                        {"model", spec.matches.empty() ? Json(nullptr) : Json(spec.matches.front().model)},
                        {"tab", tabName ? Json(*tabName) : Json(nullptr)},
                        {"elapsedMs", elapsed.count()},
                        {"entries", rows}}
                       .dump()
                << '\n';
    return reportFailedReads(context, "dump", failed, codes.size());
  }
  for (const auto& row : rows) {
    context.out << std::left << std::setw(22) << row["caption"].get<std::string>() << std::setw(24)
                << (row["ok"].get<bool>() ? row["label"].get<std::string>() : "(" + row["error"].get<std::string>() + ")")
                << (row["enabled"].get<bool>() ? "" : "locked: " + row["reason"].get<std::string>()) << std::right << '\n';
  }
  context.out << "Read " << codes.size() << " codes in " << elapsed.count() << " ms\n";
  return reportFailedReads(context, "dump", failed, codes.size());
}

}  // namespace

Command dumpCommand() {
  return {"dump", "dump MONITOR [--tab TAB]",
          "Reads every readable setting of the monitor's model (or of one tab) through the gate and\n"
          "prints each one's value, the label it stands for and whether the rules lock it. When a\n"
          "read fails, says how many did and exits with 2.\n"
          "\n"
          "  --tab TAB   only the settings of one tab: gaming, picture, pipPbp, oledCare or system\n"
          "\n"
          "--json prints {\"monitor\", \"model\", \"tab\", \"elapsedMs\", \"entries\": [{\"id\", \"code\",\n"
          "  \"caption\", \"ok\", \"value\", \"maximum\", \"label\", \"enabled\", \"ruleId\", \"reason\", \"error\"}]}\n",
          runDump};
}

}  // namespace dravolin::cli
