#include "cli/commands/profile_report.h"

#include <nlohmann/json.hpp>

#include "core/locale/app_localizations.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_texts.h"

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

const char* statusName(ProfileValueStatus status) {
  switch (status) {
    case ProfileValueStatus::applied: return "applied";
    case ProfileValueStatus::unchanged: return "unchanged";
    case ProfileValueStatus::skipped: return "skipped";
    case ProfileValueStatus::failed: return "failed";
    case ProfileValueStatus::notReached: return "notReached";
  }
  return "";
}

std::string reasonText(const ProfileValueOutcome& outcome) {
  if (outcome.status != ProfileValueStatus::skipped) return outcome.reason;
  return localizedProfileReason(lookupAppLocalizations(Locale("en")), outcome.reason);
}

}  // namespace

std::string settingCaption(const VcpSpec& spec, int code) {
  const auto* entry = spec.findEntry(code);
  return entry != nullptr ? resolveVcpEntryCaption(*entry) : std::string();
}

std::string settingValueText(const VcpSpec& spec, int code, int value) {
  if (const auto* options = vcpEntryAs<NonContinuousVcpEntry>(spec.findEntry(code))) {
    if (const auto* option = options->findOption(value)) return std::to_string(value) + " (" + option->label + ")";
  }
  return std::to_string(value);
}

void printCapture(CommandContext& context, const MonitorProfile& profile, const ProfileCaptureState& state,
                  const std::string& monitorAlias) {
  const auto& spec = resolveVcpSpec(profile.model, profile.manufacturerId);
  if (context.json) {
    Json failed = Json::array();
    for (const auto& [code, error] : state.failures) failed.push_back(Json{{"code", code}, {"error", error}});
    context.out << Json{{"name", profile.name}, {"monitor", monitorAlias}, {"values", profile.values.size()},
                        {"failed", std::move(failed)}}.dump()
                << '\n';
    return;
  }
  context.out << "Saved \"" << profile.name << "\" from " << profile.model << " (" << monitorAlias << "): "
              << profile.values.size() << " of " << state.total << " settings\n";
  for (const auto& [code, error] : state.failures) {
    context.err << "  not saved: " << profileCodeKey(code) << " " << settingCaption(spec, code) << ": " << error << '\n';
  }
}

void printApply(CommandContext& context, const MonitorProfile& profile, const ProfileApplyState& state, bool dryRun,
                const std::string& monitorAlias) {
  const auto& spec = resolveVcpSpec(profile.model, profile.manufacturerId);
  if (context.json) {
    Json outcomes = Json::array();
    for (const auto& outcome : state.outcomes) {
      outcomes.push_back(Json{{"code", outcome.code},
                              {"status", statusName(outcome.status)},
                              {"profileValue", outcome.profileValue},
                              {"monitorValue", outcome.monitorValue ? Json(*outcome.monitorValue) : Json(nullptr)},
                              {"reason", outcome.reason.empty() ? Json(nullptr) : Json(reasonText(outcome))},
                              {"ruleId", outcome.ruleId ? Json(*outcome.ruleId) : Json(nullptr)}});
    }
    context.out << Json{{"profile", profile.name},
                        {"monitor", monitorAlias},
                        {"dryRun", dryRun},
                        {"refused", state.refusal ? Json(*state.refusal) : Json(nullptr)},
                        {"applied", state.count(ProfileValueStatus::applied)},
                        {"unchanged", state.count(ProfileValueStatus::unchanged)},
                        {"skipped", state.count(ProfileValueStatus::skipped)},
                        {"failed", state.count(ProfileValueStatus::failed)},
                        {"outcomes", std::move(outcomes)}}.dump()
                << '\n';
    return;
  }
  if (state.refusal) {
    context.err << "kelvanectl profile: not applied: " << *state.refusal << '\n';
    return;
  }
  context.out << (dryRun ? "Dry run of \"" : "Applied \"") << profile.name << "\" to " << profile.model << " ("
              << monitorAlias << "): " << state.count(ProfileValueStatus::applied)
              << (dryRun ? " would be written, " : " written, ") << state.count(ProfileValueStatus::unchanged)
              << " unchanged, " << state.count(ProfileValueStatus::skipped) << " skipped, "
              << state.count(ProfileValueStatus::failed) << " failed\n";
  for (const auto& outcome : state.outcomes) {
    const auto setting = profileCodeKey(outcome.code) + " " + settingCaption(spec, outcome.code);
    switch (outcome.status) {
      case ProfileValueStatus::applied:
        context.out << (dryRun ? "  would write " : "  wrote   ") << setting << ": "
                    << settingValueText(spec, outcome.code, outcome.profileValue) << '\n';
        break;
      case ProfileValueStatus::skipped:
        context.out << "  skipped " << setting << ": " << reasonText(outcome) << '\n';
        break;
      case ProfileValueStatus::failed:
        context.out << "  failed  " << setting << ": " << reasonText(outcome) << '\n';
        break;
      case ProfileValueStatus::unchanged:
      case ProfileValueStatus::notReached:
        break;
    }
  }
}

}  // namespace dravolin::cli
