#include "ui/app_options.h"

#include <string_view>

namespace dravolin {

AppOptions parseAppOptions(const std::vector<std::string>& arguments) {
  constexpr std::string_view kSimulate = "--simulate";
  AppOptions options;
  for (const auto& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == kSimulate) {
      options.simulate = "";
    } else if (argument.starts_with(std::string(kSimulate) + "=")) {
      options.simulate = argument.substr(kSimulate.size() + 1);
    }
  }
  return options;
}

}  // namespace dravolin
