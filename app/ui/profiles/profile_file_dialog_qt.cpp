/*
 * Asks for a profile path with Qt's static file dialogs, which block until closed and return an
 * empty string on cancel.
 */
#include "ui/profiles/profile_file_dialog.h"

#include <QFileDialog>

namespace dravolin {

QString chooseProfileFileWithDialog(bool save, const QString& title, const QString& suggested) {
  const QString filter = QStringLiteral("JSON (*.json)");
  return save ? QFileDialog::getSaveFileName(nullptr, title, suggested, filter)
              : QFileDialog::getOpenFileName(nullptr, title, {}, filter);
}

}  // namespace dravolin
