#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dravolin::cli {

// Exit codes of kelvanectl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFailure = 2;

// Wrong arguments: reported with the command's usage and exit code 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a command gets: its own arguments (options it does not know stay in `arguments`),
// the global options, and where to write.
struct CommandContext {
  std::vector<std::string> arguments;
  bool json = false;
  // --simulate: "" for the built-in fleet, else a fleet file; nullopt for real monitors.
  std::optional<std::string> simulate;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::string_view synopsis;  // "edid FILE"
  std::string_view help;      // what it does, its options and its --json shape
  std::function<int(CommandContext&)> run;
};

}  // namespace dravolin::cli
