#pragma once

#include <string>
#include <string_view>

#include "cli/command.h"
#include "features/monitors/specs/vcp_spec_registry.h"

namespace dravolin::cli {

// The maker whose model names `spec` and `rules` take.
inline constexpr std::string_view kModelMaker = "ORV";

// A model name as typed (any case) in the registry's spelling; an unknown name as given.
inline std::string typedModelName(const std::string& typed) {
  return registeredModelName(typed, kModelMaker).value_or(typed);
}

Command edidCommand();
Command specCommand();
Command rulesCommand();
Command listCommand();
Command getCommand();
Command setCommand();
Command dumpCommand();
Command profileCommand();

}  // namespace dravolin::cli
