#include "cli/kelvanectl.h"

#include <algorithm>
#include <array>

#include "cli/command.h"
#include "dravolin_version.h"
#include "cli/live_session.h"
#include "cli/commands/commands.h"

namespace dravolin::cli {
namespace {

constexpr std::string_view kOverview =
    "kelvanectl - inspect and drive Dravolin's monitor support from the command line\n"
    "\n"
    "Usage: kelvanectl [--json] [--simulate[=FLEET.json]] COMMAND [ARGUMENTS...]\n"
    "       kelvanectl help COMMAND\n"
    "\n"
    "Options:\n"
    "  --json      print machine-readable JSON instead of text\n"
    "  --simulate[=FLEET.json]\n"
    "              talk to simulated monitors instead of real ones: the built-in fleet, or the\n"
    "              one a fleet file describes (see app/platform/sim/fleets/). Every run starts\n"
    "              the fleet afresh and nothing carries over from one run to the next: a value\n"
    "              'set' in one run reads as the default again in the next\n"
    "  -h, --help  show this help, or a command's help after the command\n"
    "  --version   print the version and exit\n"
    "\n"
    "MONITOR is an index or a letter from 'list': the index counts the monitors in enumeration\n"
    "order, the letter is the letter of the monitor's card in the application, given in the\n"
    "order the desktop lays the monitors out.\n"
    "\n"
    "Exit codes: 0 success, 1 bad usage, 2 the command failed.\n"
    "\n"
    "Commands:\n";

std::span<const Command> commands() {
  static const std::array kCommands{listCommand(), getCommand(),  setCommand(), dumpCommand(),
                                    edidCommand(), specCommand(), rulesCommand(), profileCommand()};
  return kCommands;
}

const Command* findCommand(std::string_view name) {
  const auto all = commands();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Command& command) { return command.name == name; });
  return found == all.end() ? nullptr : &*found;
}

void printOverview(std::ostream& out) {
  out << kOverview;
  for (const auto& command : commands()) out << "  " << command.synopsis << '\n';
  out << "\nRun 'kelvanectl help COMMAND' for a command's options and output.\n";
}

void printCommandHelp(std::ostream& out, const Command& command) {
  out << "Usage: kelvanectl [--json] " << command.synopsis << "\n\n" << command.help;
}

}  // namespace

int runKelvanectl(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  bool json = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> simulate;
  const Command* command = nullptr;
  std::vector<std::string> rest;
  for (const auto& argument : arguments) {
    if (argument == "--json") {
      json = true;
    } else if (argument == "--simulate") {
      simulate = "";
    } else if (argument.starts_with("--simulate=")) {
      simulate = argument.substr(std::string_view("--simulate=").size());
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (!command && argument == "help") {
      help = true;
    } else if (!command && !argument.starts_with("-")) {
      command = findCommand(argument);
      if (!command) {
        err << "kelvanectl: unknown command '" << argument << "'\n\n";
        printOverview(err);
        return kExitUsage;
      }
    } else {
      rest.push_back(argument);
    }
  }
  if (version) {
    out << "kelvanectl " << kVersion << '\n';
    return kExitOk;
  }
  if (help) {
    command ? printCommandHelp(out, *command) : printOverview(out);
    return kExitOk;
  }
  if (!command) {
    printOverview(err);
    return kExitUsage;
  }
  CommandContext context{std::move(rest), json, std::move(simulate), out, err};
  try {
    return command->run(context);
  } catch (const UsageError& error) {
    err << "kelvanectl " << command->name << ": " << error.what() << "\n\n";
    printCommandHelp(err, *command);
    return kExitUsage;
  } catch (const CommandFailure& error) {
    err << "kelvanectl " << command->name << ": " << error.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace dravolin::cli
