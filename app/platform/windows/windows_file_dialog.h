#pragma once

#include <string>

namespace dravolin {

// What a file dialog asks for: the title, the one file type it offers (a label such as "JSON"
// and an extension without its dot, added when the user types none), and for saving the
// suggested file name.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string typeLabel;
  std::string extension;
  std::string suggestedName;
};

// The system's Open or Save As dialog, modal to `owner` (a window handle; its top-level window
// is disabled while the dialog is up) or to none. Returns the chosen file's path as UTF-8, or ""
// when the user cancels. Windows only.
std::string chooseFileWithSystemDialog(const FileDialogRequest& request, void* owner);

}  // namespace dravolin
