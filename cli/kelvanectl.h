#pragma once

#include <ostream>
#include <span>
#include <string>

namespace dravolin::cli {

// Runs kelvanectl with `arguments` (without the program name); returns the exit code.
int runKelvanectl(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace dravolin::cli
