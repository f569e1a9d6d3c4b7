#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravolin {

// Names the settings folder the way the runner's version information does.
inline constexpr std::string_view kCompanyName = "Orravan Incorporation";
inline constexpr std::string_view kProductName = "kelvane";

// Makes a name safe as one folder name: characters Windows forbids become "_", it is cut to
// 255 characters and trailing blanks and dots are removed.
std::string sanitizeFolderName(std::string_view name);

// base / company / product, each sanitised; no company folder without a company name, and
// the executable's base name stands in for a missing product name.
std::filesystem::path settingsFolderUnder(const std::filesystem::path& base, const std::optional<std::string>& companyName,
                                          const std::optional<std::string>& productName, std::string_view executableBaseName);

// The folder on Linux: under $XDG_CONFIG_HOME, or ~/.config when that is unset or relative.
// Throws std::runtime_error when neither can be found.
std::filesystem::path linuxSettingsFolder();

}  // namespace dravolin
