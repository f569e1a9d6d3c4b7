#include "platform/windows/windows_settings_folder.h"

#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>
#include <winver.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/settings_folder.h"
#include "platform/windows/utf16_strings.h"

namespace dravolin {
namespace {

std::string toUtf8(const wchar_t* text, std::size_t length) {
  return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

std::filesystem::path roamingAppData() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder);
  std::optional<std::filesystem::path> path;
  if (SUCCEEDED(result) && folder != nullptr) path = std::filesystem::path(folder);
  CoTaskMemFree(folder);  // also after a failure
  if (!path) throw std::runtime_error("Windows knows no roaming application data folder");
  return *path;
}

std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // truncated: try a larger buffer
  }
}

// The company and product names of the executable's first version-information language.
struct VersionNames {
  std::optional<std::string> company;
  std::optional<std::string> product;
};

VersionNames versionNames(const std::wstring& executable) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(executable.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<std::byte> info(size);
  if (!GetFileVersionInfoW(executable.c_str(), 0, size, info.data())) return {};

  struct Translation {
    WORD language;
    WORD codePage;
  };
  void* translations = nullptr;
  UINT translationsSize = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &translations, &translationsSize) ||
      translationsSize < sizeof(Translation)) {
    return {};
  }
  const auto* first = static_cast<const Translation*>(translations);
  wchar_t block[32];
  std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", first->language, first->codePage);

  const auto text = [&](const wchar_t* name) -> std::optional<std::string> {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(block) + name;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return std::nullopt;
    const auto* units = static_cast<const wchar_t*>(value);
    std::size_t count = 0;
    while (count < length && units[count] != L'\0') ++count;  // the length counts the terminating 0
    return toUtf8(units, count);
  };
  return {text(L"CompanyName"), text(L"ProductName")};
}

}  // namespace

std::filesystem::path windowsSettingsFolder() {
  const auto executable = executablePath();
  const auto names = versionNames(executable);
  const auto baseName = std::filesystem::path(executable).stem().wstring();
  return settingsFolderUnder(roamingAppData(), names.company, names.product, toUtf8(baseName.c_str(), baseName.size()));
}

}  // namespace dravolin
