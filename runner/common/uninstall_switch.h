#pragma once

#include <string_view>

namespace dravolin::runner {

// The one switch the runner knows: "uninstall" behind one "/" or "-", or behind "--" when
// the argument is longer than two characters, in any ASCII case. Arguments shorter than two
// characters never count, so "-" and "/" are plain arguments.
bool isUninstallSwitch(std::string_view argument);

}  // namespace dravolin::runner
