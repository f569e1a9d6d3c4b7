#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/commands/model_table_text.h"
#include "features/monitors/specs/vcp_spec_json.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin::cli {
namespace {

int runSpec(CommandContext& context) {
  const auto tabName = takeOption(context.arguments, "--tab");
  rejectUnknownOptions(context.arguments);
  if (context.arguments.size() != 1) throw UsageError("expected exactly one MODEL");
  const auto model = typedModelName(context.arguments.front());
  const auto& spec = resolveVcpSpec(model, kModelMaker);

  if (tabName) {
    const auto report = vcpTabToJson(spec, parseHomeTab(*tabName));
    if (context.json) {
      context.out << report.dump() << '\n';
    } else {
      printSpecEntries(context.out, report["entries"]);
    }
    return kExitOk;
  }

  const auto report = vcpSpecToJson(spec);
  if (context.json) {
    context.out << report.dump() << '\n';
    return kExitOk;
  }
  if (report["matches"].empty()) {
    context.out << model << " is not a known " << kModelMaker << " model: it gets brightness and contrast only, no OSD tabs.\n\n";
  } else {
    context.out << "Models:";
    for (const auto& match : report["matches"]) {
      context.out << ' ' << match["manufacturerId"].get<std::string>() << ' ' << match["model"].get<std::string>();
    }
    context.out << "\nOSD tabs " << (report["osdTabsEnabled"].get<bool>() ? "enabled" : "disabled") << "\n\n";
  }
  printSpecEntries(context.out, report["entries"]);
  context.out << '\n';
  printSpecTraits(context.out, report["traits"]);
  return kExitOk;
}

}  // namespace

Command specCommand() {
  return {"spec", "spec MODEL [--tab TAB]",
          "Prints the settings a monitor named MODEL from maker ORV offers: every entry with id, code,\n"
          "kind, tab and caption, options (value, label, id, hidden), range and step, composite\n"
          "sub-fields, and the model's traits. MODEL is matched without regard to case; an unknown\n"
          "MODEL gets the default brightness/contrast set.\n"
          "\n"
          "  --tab TAB   only the entries of one tab, in the order the tab shows them, its reset entry\n"
          "              included; TAB is gaming, picture, pipPbp, oledCare or system\n"
          "\n"
          "--json prints {\"model\", \"matches\": [{\"manufacturerId\", \"model\"}], \"osdTabsEnabled\",\n"
          "  \"entries\": [ENTRY...], \"traits\": {\"hdrGate\": {\"code\", \"value\", \"settleDelayMs\"} | null,\n"
          "  \"resetSettleDelayMs\", \"imageModeDelaysMs\": {\"2\": 3000}, \"aimPointStyle\",\n"
          "  \"lockTable\": [{\"code\", \"values\", \"lockWhenMatched\", \"targets\", \"value\"}], \"hdrLockedCodes\",\n"
          "  \"mutualExclusions\": [{\"first\", \"second\", \"offValue\"}]}}\n"
          "where ENTRY is {\"id\", \"kind\": \"continuous\" | \"nonContinuous\" | \"procedure\" | \"composite\",\n"
          "  \"code\", \"names\", \"caption\", \"writeOnly\", \"tab\", \"min\", \"max\", \"step\",\n"
          "  \"options\": [{\"id\", \"value\", \"label\", \"hidden\", \"mask\", \"shift\"}], \"extraReadCodes\",\n"
          "  \"refreshOnOpen\", \"subFields\": [{\"id\", \"names\", \"code\", \"kind\", \"mask\", \"shift\", \"min\",\n"
          "  \"max\", \"step\", \"options\"}]} (fields that do not apply to a kind are left out).\n"
          "With --tab: {\"tab\": TAB, \"entries\": [ENTRY...]}.\n",
          runSpec};
}

}  // namespace dravolin::cli
