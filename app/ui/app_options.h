#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravolin {

inline constexpr const char* kAppUsage =
    "Usage: kelvane [--simulate[=FLEET.json]] [--uninstall]\n"
    "\n"
    "Dravolin adjusts your monitors' on-screen-display settings over DDC/CI.\n"
    "\n"
    "Options:\n"
    "  --simulate[=FLEET.json]  show simulated monitors instead of the real ones: the built-in\n"
    "                           fleet, or the one described in FLEET.json\n"
    "  --uninstall              ask the running Dravolin to quit and wait for it (at most 10 s)\n"
    "  --help                   show this text\n"
    "  --version                print the version and exit\n"
    "\n"
    "Only one Dravolin runs per user: starting it again brings the running window forward.\n"
    "Preferences are kept in $XDG_CONFIG_HOME/Orravan Incorporation/kelvane/settings.json.\n"
    "Real monitors need the i2c-dev module and access to /dev/i2c-*: see \"Real monitors on\n"
    "Linux\" in the README (scripts/install-i2c-access sets both up for a source build).\n";

struct AppOptions {
  bool help = false;
  bool version = false;
  // None: the real monitors. Empty: the built-in fleet. Otherwise a fleet file.
  std::optional<std::string> simulate;
};

// The runner hands over every argument; unknown ones are ignored, as the runner's own
// switches (--uninstall) arrive here too.
AppOptions parseAppOptions(const std::vector<std::string>& arguments);

}  // namespace dravolin
