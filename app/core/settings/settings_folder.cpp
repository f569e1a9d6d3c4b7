#include "core/settings/settings_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace dravolin {
namespace {

constexpr std::string_view kForbiddenInFileNames = "<>:\"/\\|?*";
constexpr std::size_t kMaxFolderNameCharacters = 255;

// Byte length of the first `characters` UTF-8 characters of `text`.
std::size_t utf8PrefixLength(std::string_view text, std::size_t characters) {
  std::size_t length = 0;
  for (std::size_t seen = 0; length < text.size() && seen < characters; ++seen) {
    do {
      ++length;
    } while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u);
  }
  return length;
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::string sanitizeFolderName(std::string_view name) {
  std::string safe(name.substr(0, utf8PrefixLength(name, kMaxFolderNameCharacters)));
  for (char& c : safe) {
    if (kForbiddenInFileNames.find(c) != std::string_view::npos) c = '_';
  }
  while (!safe.empty() && (safe.back() == ' ' || safe.back() == '.')) safe.pop_back();
  return safe;
}

std::filesystem::path settingsFolderUnder(const std::filesystem::path& base, const std::optional<std::string>& companyName,
                                          const std::optional<std::string>& productName, std::string_view executableBaseName) {
  auto folder = base;
  if (companyName && !companyName->empty()) folder /= pathFromUtf8(sanitizeFolderName(*companyName));
  const bool hasProduct = productName && !productName->empty();
  folder /= pathFromUtf8(sanitizeFolderName(hasProduct ? *productName : std::string(executableBaseName)));
  return folder;
}

std::filesystem::path linuxSettingsFolder() {
  std::filesystem::path base;
  if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && std::filesystem::path(configHome).is_absolute()) {
    base = configHome;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    throw std::runtime_error("no configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
  }
  return settingsFolderUnder(base, std::string(kCompanyName), std::string(kProductName), kProductName);
}

}  // namespace dravolin
