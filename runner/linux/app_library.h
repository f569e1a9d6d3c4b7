#pragma once

#include <filesystem>

#include "contract/kelvane_app.h"

namespace dravolin::runner {

// The folder of the running executable, from /proc/self/exe (links resolved). Throws
// std::system_error.
std::filesystem::path executableFolder();

// Loads the application library and returns its entry. The library stays loaded until the
// process ends: threads and static objects of a UI toolkit may outlive the entry's return.
// Throws std::runtime_error with the loader's explanation.
KelvaneAppRun loadAppEntry(const std::filesystem::path& library);

}  // namespace dravolin::runner
