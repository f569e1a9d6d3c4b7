#include "ui/profiles/profile_file_dialog.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/windows/windows_file_dialog.h"

namespace dravolin {

QString chooseProfileFileWithDialog(bool save, const QString& title, const QString& suggested) {
  // Modal to the application's window, which has the focus when a button asks for a file.
  QWindow* focused = QGuiApplication::focusWindow();
  void* owner = focused != nullptr ? reinterpret_cast<void*>(focused->winId()) : nullptr;
  const auto path = chooseFileWithSystemDialog({.save = save,
                                                .title = title.toStdString(),
                                                .typeLabel = "JSON",
                                                .extension = "json",
                                                .suggestedName = suggested.toStdString()},
                                               owner);
  return QString::fromStdString(path);
}

}  // namespace dravolin
