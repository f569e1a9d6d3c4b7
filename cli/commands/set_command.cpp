#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/commands/live_values.h"
#include "core/locale/app_localizations.h"
#include "features/monitors/rules/vcp_texts.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/monitors/specs/vcp_write_side_effects.h"

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string hexCode(int code) {
  std::ostringstream text;
  text << std::hex << std::uppercase << code;
  return text.str();
}

// Why a value is not one the setting offers, or nullopt when it is.
std::optional<std::string> valueProblem(const VcpSpecEntry& entry, std::uint32_t value) {
  if (const auto* continuous = vcpEntryAs<ContinuousVcpEntry>(entry)) {
    if (value < static_cast<std::uint32_t>(continuous->min) || value > static_cast<std::uint32_t>(continuous->max)) {
      return "out of range " + std::to_string(continuous->min) + ".." + std::to_string(continuous->max);
    }
  } else if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(entry)) {
    const auto* option = options->findOption(static_cast<int>(value));
    if (!option || option->hidden) {
      std::string offered;
      for (const auto& candidate : options->options) {
        if (!candidate.hidden) offered += (offered.empty() ? "" : ", ") + std::to_string(candidate.value) + " " + candidate.label;
      }
      return "not one of the options (" + offered + ")";
    }
  } else if (vcpEntryAs<ProcedureVcpEntry>(entry)) {
    return "a reading that cannot be set";
  }
  return std::nullopt;
}

int runSet(CommandContext& context) {
  const bool force = takeFlag(context.arguments, "--force");
  rejectUnknownOptions(context.arguments);
  if (context.arguments.size() != 3) throw UsageError("expected MONITOR CODE VALUE");
  const int code = parseVcpCode(context.arguments[1]);
  const auto value = static_cast<std::uint32_t>(parseNumber(context.arguments[2], 0, 0xFFFF, "a VCP value"));

  LiveSession session(context.simulate);
  const auto& monitor = session.resolve(context.arguments[0]);
  const auto& spec = resolveVcpSpec(monitor.name, monitor.manufacturerId);
  const auto* entry = spec.findEntry(code);
  Json report{{"code", code},       {"value", value},     {"written", false},
              {"lockedBy", nullptr}, {"error", nullptr}, {"sideEffects", Json::array()}};
  // `error` goes to the report as it is; the text form says first what it stopped.
  const auto fail = [&](std::string_view what, const std::string& error) {
    report["error"] = error;
    if (context.json) {
      context.out << report.dump() << '\n';
    } else {
      context.err << "kelvanectl set: " << what << ": " << error << '\n';
    }
    return kExitFailure;
  };

  // The enumeration's probe got no answer from it: a write would go nowhere.
  if (!monitor.ddcCiSupported && !force) {
    return fail("not written", monitor.name + " (" + session.aliases().at(monitor.id) +
                                   ") does not answer DDC/CI; --force tries anyway");
  }
  if (entry && !force) {
    if (const auto problem = valueProblem(*entry, value)) {
      throw CommandFailure(std::to_string(value) + " is " + *problem + "; --force writes it anyway");
    }
    const auto state = enableStateReadingAsNeeded(session, monitor, spec, *entry);
    if (!state.enabled) {
      const auto reasonText = localizedVcpReason(lookupAppLocalizations(Locale("en")), state.reason.value_or(""));
      report["lockedBy"] = Json{{"ruleId", state.ruleId.value_or("")}, {"reason", state.reason.value_or("")}};
      if (context.json) {
        context.out << report.dump() << '\n';
      } else {
        context.err << "kelvanectl set: not written: " << reasonText << " (rule " << state.ruleId.value_or("?")
                    << "); --force writes it anyway\n";
      }
      return kExitFailure;
    }
  }

  // Side effects depend on the values cached before this write (volume clears mute only
  // while mute is on), so they are resolved first and applied right after it.
  const auto sideEffects = resolveWriteSideEffects(
      [&](int cachedCode) { return cachedValue(session, monitor, cachedCode); }, spec, code);
  std::optional<std::pair<std::string, std::string>> failure;  // what stopped, and why
  if (const auto written = session.write(monitor, code, value); !written.ok) {
    failure = {"write failed", written.error.value_or("")};
  } else {
    report["written"] = true;
    for (const auto& effect : sideEffects) {
      const auto implied = session.write(monitor, effect.vcpCode, static_cast<std::uint32_t>(effect.value));
      if (!implied.ok) {
        failure = {"written, but the write it implies (0x" + hexCode(effect.vcpCode) + " by " + effect.ruleId + ") failed",
                   implied.error.value_or("")};
        break;
      }
      report["sideEffects"].push_back(Json{{"ruleId", effect.ruleId}, {"vcpCode", effect.vcpCode}, {"value", effect.value}});
    }
  }
  session.settle();
  if (failure) return fail(failure->first, failure->second);
  if (context.json) {
    context.out << report.dump() << '\n';
  } else {
    context.out << "Wrote " << value << " to 0x" << std::hex << std::uppercase << code << std::dec << '\n';
    for (const auto& effect : report["sideEffects"]) {
      context.out << "  and " << effect["value"].get<int>() << " to 0x" << std::hex << std::uppercase
                  << effect["vcpCode"].get<int>() << std::dec << " (" << effect["ruleId"].get<std::string>() << ")\n";
    }
  }
  return kExitOk;
}

}  // namespace

Command setCommand() {
  return {"set", "set MONITOR CODE VALUE [--force]",
          "Writes VALUE to a VCP code the way the application does: a value the setting does not offer,\n"
          "a setting the dependency rules lock (told with the rule and reason) and a monitor that did\n"
          "not answer DDC/CI when it was found are refused; writes that imply others (volume clears\n"
          "mute) make them too, and the command returns only once the monitor's settle time after the\n"
          "write has passed. A write the monitor could not be sent is reported as failed. DDC/CI has no\n"
          "reply to a write, so whether the monitor took the value only a 'get' tells.\n"
          "\n"
          "  --force   write even a locked setting or a value the setting does not offer, or to\n"
          "            a monitor that does not answer DDC/CI\n"
          "\n"
          "--json prints {\"code\", \"value\", \"written\": bool, \"lockedBy\": {\"ruleId\", \"reason\"} | null,\n"
          "  \"error\": null | \"...\", \"sideEffects\": [{\"ruleId\", \"vcpCode\", \"value\"}]}; a refused\n"
          "or failed write exits with 2.\n",
          runSet};
}

}  // namespace dravolin::cli
