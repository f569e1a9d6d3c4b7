#include <nlohmann/json.hpp>
#include <string>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/commands/profile_report.h"
#include "cli/live_session.h"
#include "core/settings/atomic_file.h"
#include "core/settings/settings_folder.h"
#include "features/monitors/specs/vcp_entry_caption.h"
#include "features/monitors/specs/vcp_spec_registry.h"
#include "features/profiles/profile_apply.h"
#include "features/profiles/profile_capture.h"
#include "features/profiles/profile_file_format.h"
#include "features/profiles/profile_store.h"
#ifdef _WIN32
#include "platform/windows/windows_settings_folder.h"
#endif

namespace dravolin::cli {
namespace {

using Json = nlohmann::ordered_json;

// profiles.json beside the application's settings.json.
ProfileStore systemProfileStore() {
  return ProfileStore([] {
#ifdef _WIN32
    return windowsSettingsFolder();
#else
    return linuxSettingsFolder();
#endif
  });
}

// The store's answer, after telling (once, on the error stream) that an unreadable
// profiles.json was set aside.
ProfilesLoad loaded(CommandContext& context, Result<ProfilesLoad> result) {
  if (!result.ok()) throw CommandFailure(result.error().message);
  if (const auto& aside = result.value().setAsideAs) {
    context.err << "kelvanectl profile: " << ProfileStore::kFileName << " could not be read (" << result.value().setAsideReason
                << "); it was kept as " << aside->string() << " and a new list was started\n";
  }
  return std::move(result.value());
}

MonitorProfile findProfile(const ProfilesLoad& profiles, const std::string& name) {
  for (const auto& profile : profiles.profiles) {
    if (profile.name == name) return profile;
  }
  throw CommandFailure("no profile named \"" + name + "\"; 'kelvanectl profile list' shows them");
}

void expectArguments(const CommandContext& context, std::size_t count, const char* what) {
  if (context.arguments.size() != count + 1) throw UsageError(std::string("expected ") + what);
}

int runList(CommandContext& context) {
  expectArguments(context, 0, "no arguments after 'list'");
  const auto profiles = loaded(context, systemProfileStore().load());
  if (context.json) {
    Json list = Json::array();
    for (const auto& profile : profiles.profiles) list.push_back(profileToJson(profile));
    context.out << list.dump() << '\n';
    return kExitOk;
  }
  if (profiles.profiles.empty()) context.out << "No profiles yet; 'kelvanectl profile save NAME MONITOR' makes one.\n";
  for (const auto& profile : profiles.profiles) {
    context.out << profile.name << "  " << profile.model << "  " << profile.values.size() << " settings  saved "
                << profile.savedAt << " from " << profile.monitorId
                << (profile.monitorSerial.empty() ? "" : " (serial " + profile.monitorSerial + ")") << '\n';
  }
  return kExitOk;
}

int runShow(CommandContext& context) {
  expectArguments(context, 1, "NAME");
  const auto profile = findProfile(loaded(context, systemProfileStore().load()), context.arguments[1]);
  if (context.json) {
    context.out << profileToJson(profile).dump() << '\n';
    return kExitOk;
  }
  context.out << profile.name << ": " << profile.model << " (" << profile.manufacturerId << "), saved " << profile.savedAt
              << " from " << profile.monitorId << '\n';
  const auto& spec = resolveVcpSpec(profile.model, profile.manufacturerId);
  for (const auto& [code, value] : profile.values) {
    context.out << "  " << profileCodeKey(code) << "  " << settingCaption(spec, code) << "  "
                << settingValueText(spec, code, value) << '\n';
  }
  return kExitOk;
}

int runSave(CommandContext& context) {
  expectArguments(context, 2, "NAME MONITOR");
  const auto& name = context.arguments[1];
  if (name.empty()) throw UsageError("a profile needs a name");
  const auto store = systemProfileStore();
  LiveSession session(context.simulate);
  const auto& monitor = session.resolve(context.arguments[2]);
  if (!monitor.ddcCiSupported) throw CommandFailure(monitor.name + " does not answer DDC/CI; nothing can be read from it");
  ProfileCaptureController capture(session.loop(), session.sharedService(), session.sharedCache(), monitor, name,
                                   utcTimestamp(std::chrono::system_clock::now()));
  capture.start();
  session.loop().runUntil([&] { return capture.state().finished; });
  const auto& state = capture.state();
  loaded(context, store.put(*state.profile));
  printCapture(context, *state.profile, state, session.aliases().at(monitor.id));
  return state.failures.empty() ? kExitOk : kExitFailure;
}

int runApply(CommandContext& context) {
  const bool dryRun = takeFlag(context.arguments, "--dry-run");
  rejectUnknownOptions(context.arguments);
  expectArguments(context, 2, "NAME MONITOR");
  const auto profile = findProfile(loaded(context, systemProfileStore().load()), context.arguments[1]);
  LiveSession session(context.simulate);
  const auto& monitor = session.resolve(context.arguments[2]);
  if (!monitor.ddcCiSupported) throw CommandFailure(monitor.name + " does not answer DDC/CI; nothing can be written to it");
  ProfileApplyController apply(session.loop(), session.sharedService(), session.sharedCache(), monitor, profile,
                               {.dryRun = dryRun});
  apply.start();
  session.loop().runUntil([&] { return apply.state().finished; });
  session.settle();
  const auto& state = apply.state();
  printApply(context, profile, state, dryRun, session.aliases().at(monitor.id));
  return state.refusal || state.count(ProfileValueStatus::failed) > 0 ? kExitFailure : kExitOk;
}

int runDelete(CommandContext& context) {
  expectArguments(context, 1, "NAME");
  loaded(context, systemProfileStore().remove(context.arguments[1]));
  if (context.json) {
    context.out << Json{{"deleted", context.arguments[1]}}.dump() << '\n';
  } else {
    context.out << "Deleted \"" << context.arguments[1] << "\"\n";
  }
  return kExitOk;
}

int runExport(CommandContext& context) {
  expectArguments(context, 2, "NAME FILE");
  const auto profile = findProfile(loaded(context, systemProfileStore().load()), context.arguments[1]);
  try {
    writeFileAtomically(context.arguments[2], encodeProfileExport(profile));
  } catch (const std::exception& error) {
    throw CommandFailure(error.what());
  }
  if (context.json) {
    context.out << Json{{"exported", profile.name}, {"file", context.arguments[2]}}.dump() << '\n';
  } else {
    context.out << "Exported \"" << profile.name << "\" to " << context.arguments[2] << '\n';
  }
  return kExitOk;
}

int runImport(CommandContext& context) {
  const bool replace = takeFlag(context.arguments, "--replace");
  rejectUnknownOptions(context.arguments);
  expectArguments(context, 1, "FILE");
  std::string text;
  try {
    text = readWholeFile(context.arguments[1]);
  } catch (const std::exception& error) {
    throw CommandFailure(error.what());
  }
  const auto profile = decodeProfileExport(text);
  if (!profile.ok()) throw CommandFailure(context.arguments[1] + ": " + profile.error().message);
  const auto store = systemProfileStore();
  const auto existing = loaded(context, store.load());
  for (const auto& other : existing.profiles) {
    if (other.name == profile.value().name && !replace) {
      throw CommandFailure("a profile named \"" + other.name + "\" exists already; --replace replaces it");
    }
  }
  loaded(context, store.put(profile.value()));
  if (context.json) {
    context.out << Json{{"imported", profile.value().name}, {"model", profile.value().model}}.dump() << '\n';
  } else {
    context.out << "Imported \"" << profile.value().name << "\" (" << profile.value().model << ")\n";
  }
  return kExitOk;
}

int runProfile(CommandContext& context) {
  if (context.arguments.empty()) throw UsageError("expected list, show, save, apply, delete, export or import");
  const auto action = context.arguments.front();
  if (action == "apply") return runApply(context);
  if (action == "import") return runImport(context);
  rejectUnknownOptions(context.arguments);
  if (action == "list") return runList(context);
  if (action == "show") return runShow(context);
  if (action == "save") return runSave(context);
  if (action == "delete") return runDelete(context);
  if (action == "export") return runExport(context);
  throw UsageError("no profile action '" + action + "'; expected list, show, save, apply, delete, export or import");
}

}  // namespace

Command profileCommand() {
  return {"profile", "profile list|show NAME|save NAME MONITOR|apply NAME MONITOR [--dry-run]|delete NAME|export NAME FILE|import FILE [--replace]",
          "Saves a monitor's whole OSD as a named profile and brings it back. Profiles live in\n"
          "profiles.json next to the application's settings.json, so the application and kelvanectl\n"
          "share them; a profiles.json that cannot be read is kept aside under another name (told\n"
          "once) and a new list is started.\n"
          "\n"
          "  list                      the profiles: name, model, settings, when and where saved\n"
          "  show NAME                 a profile's values with their settings' names and options\n"
          "  save NAME MONITOR         read every setting of the monitor's model that can be read and\n"
          "                            written back (not actions or readings) and save it under NAME,\n"
          "                            replacing a profile of that name; a failed read leaves that\n"
          "                            setting out, is listed and makes the exit code 2\n"
          "  apply NAME MONITOR        bring a monitor of the profile's model to its values: settings\n"
          "                            that govern others first, each read fresh, left alone when equal,\n"
          "                            skipped with the reason when the rules lock it in the state being\n"
          "                            applied, otherwise written and read back; exit code 2 when the\n"
          "                            profile is of another model or a setting failed\n"
          "    --dry-run               read and decide, but write nothing\n"
          "  delete NAME               remove a profile\n"
          "  export NAME FILE          write one profile to FILE, to keep or share\n"
          "  import FILE               add the profile in FILE (as written by export)\n"
          "    --replace               replace a profile of the same name\n"
          "\n"
          "--json prints: list, a list of profiles {\"name\", \"model\", \"manufacturerId\",\n"
          "  \"monitor\": {\"id\", \"serial\"}, \"savedAt\", \"values\": {\"0x10\": 40, ...}}; show, one of\n"
          "  them; save, {\"name\", \"monitor\", \"values\": count, \"failed\": [{\"code\", \"error\"}]};\n"
          "  apply, {\"profile\", \"monitor\", \"dryRun\", \"refused\": null | \"...\", \"applied\",\n"
          "  \"unchanged\", \"skipped\", \"failed\", \"outcomes\": [{\"code\", \"status\", \"profileValue\",\n"
          "  \"monitorValue\", \"reason\", \"ruleId\"}]}; delete, export and import, what they did.\n",
          runProfile};
}

}  // namespace dravolin::cli
