#include "runner/windows/command_line.h"

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <climits>

namespace dravolin::runner {

std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::wstring> result;
  for (int i = 1; i < count; ++i) result.emplace_back(arguments[i]);
  LocalFree(arguments);
  return result;
}

std::string utf8FromUtf16(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int units = static_cast<int>(text.size());
  // WC_ERR_INVALID_CHARS: fail on a lone surrogate rather than write U+FFFD.
  const auto convert = [&](char* out, int size) {
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), units, out, size, nullptr, nullptr);
  };
  const int bytes = convert(nullptr, 0);
  if (bytes <= 0) return {};
  std::string result(static_cast<std::size_t>(bytes), '\0');
  if (convert(result.data(), bytes) != bytes) return {};
  return result;
}

}  // namespace dravolin::runner
