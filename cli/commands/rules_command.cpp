#include <algorithm>
#include <iomanip>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "core/locale/app_localizations.h"
#include "features/monitors/rules/vcp_locked_targets.h"
#include "features/monitors/rules/vcp_locked_targets_json.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin::cli {
namespace {

std::pair<int, int> parseAssignment(const std::string& argument) {
  const auto equals = argument.find('=');
  if (equals == std::string::npos) throw UsageError("expected CODE=VALUE, not '" + argument + "'");
  return {parseVcpCode(argument.substr(0, equals)),
          static_cast<int>(parseNumber(argument.substr(equals + 1), 0, 0xFFFF, "a VCP value"))};
}

int runRules(CommandContext& context) {
  const auto refresh = takeOption(context.arguments, "--refresh");
  const bool hdr = takeFlag(context.arguments, "--hdr");
  rejectUnknownOptions(context.arguments);
  if (context.arguments.empty()) throw UsageError("expected a MODEL");

  const auto model = typedModelName(context.arguments.front());
  VcpRulesInput input;
  input.hdrEnabled = hdr;
  if (refresh) input.refreshRate = static_cast<double>(parseNumber(*refresh, 1, 1000, "the refresh rate"));
  for (auto it = std::next(context.arguments.begin()); it != context.arguments.end(); ++it) {
    const auto [code, value] = parseAssignment(*it);
    input.values[code] = value;
  }

  const auto locked = evaluateLockedTargets(resolveVcpSpec(model, kModelMaker), input, lookupAppLocalizations(Locale("en")));
  if (context.json) {
    context.out << lockedTargetsToJson(model, locked).dump() << '\n';
    return kExitOk;
  }
  if (locked.empty()) context.out << "Nothing is locked.\n";
  // Columns as wide as their longest cell plus a gap, so a long rule id never runs into its reason.
  std::size_t targetWidth = 0;
  std::size_t ruleWidth = 0;
  for (const auto& target : locked) {
    targetWidth = std::max(targetWidth, target.target.size());
    ruleWidth = std::max(ruleWidth, target.ruleId.size());
  }
  for (const auto& target : locked) {
    context.out << std::left << std::setw(static_cast<int>(targetWidth + 2)) << target.target
                << std::setw(static_cast<int>(ruleWidth + 2)) << target.ruleId << target.reasonText << std::right
                << '\n';
  }
  return kExitOk;
}

}  // namespace

Command rulesCommand() {
  return {"rules", "rules MODEL [--refresh HZ] [--hdr] [CODE=VALUE ...]",
          "Evaluates the dependency rules of a model (maker ORV, name in any case) for the given\n"
          "monitor state and prints every locked entry and composite sub-field with the rule that\n"
          "locks it and why.\n"
          "Codes not given stay unread, and an unread value never locks anything.\n"
          "\n"
          "  --refresh HZ   the monitor's refresh rate (unknown when left out)\n"
          "  --hdr          Windows HDR is on for the monitor\n"
          "  CODE=VALUE     a value read from the monitor; decimal or 0x hex (0xDC=2, 220=0x02)\n"
          "\n"
          "--json prints {\"model\", \"locked\": [{\"target\": \"vcp_0x12\", \"ruleId\", \"reason\": \"vcpReason...\",\n"
          "  \"reasonText\"}]}.\n",
          runRules};
}

}  // namespace dravolin::cli
