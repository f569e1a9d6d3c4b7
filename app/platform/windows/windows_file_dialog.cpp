#include "platform/windows/windows_file_dialog.h"

#include <windows.h>
// After windows.h:
#include <commdlg.h>

#include <string_view>

#include "platform/windows/utf16_strings.h"

namespace dravolin {
namespace {

std::wstring wide(std::string_view text) {
  const auto units = utf8ToUtf16(text);
  return {units.begin(), units.end()};
}

}  // namespace

std::string chooseFileWithSystemDialog(const FileDialogRequest& request, void* owner) {
  const std::wstring title = wide(request.title);
  const std::wstring extension = wide(request.extension);
  // Pairs of label and pattern, each 0-terminated, the list ended by a second 0.
  std::wstring filter = wide(request.typeLabel) + L" (*." + extension + L")" + L'\0' + L"*." + extension + L'\0';
  // Long paths fit: the dialog fails rather than truncating a path longer than the buffer.
  std::wstring file = request.save ? wide(request.suggestedName) : std::wstring();
  file.resize(32768, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner != nullptr ? GetAncestor(static_cast<HWND>(owner), GA_ROOT) : nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  // The dialog would otherwise make the chosen folder the process's current one.
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                 (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (chosen == FALSE) return {};
  const std::wstring_view path(file.c_str());
  return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), path.size()));
}

}  // namespace dravolin
