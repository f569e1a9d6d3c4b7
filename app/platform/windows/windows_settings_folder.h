#pragma once

#include <filesystem>

namespace dravolin {

// The settings folder on Windows: the user's roaming application data folder, then the
// company name and the product name from the running executable's version information (no
// company folder without a company name; the executable's base name for a missing product
// name), each made safe as a folder name. The folders are not created here. Throws
// std::runtime_error when Windows knows no roaming folder. Windows only.
std::filesystem::path windowsSettingsFolder();

}  // namespace dravolin
