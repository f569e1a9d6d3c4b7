#pragma once

#include <QString>

namespace dravolin {

// The desktop's dialog for a profile file (JSON) to export to (`save`, suggesting `suggested`)
// or import from, titled `title`; "" when the user cancels. Windows' own dialog there, Qt's
// elsewhere.
QString chooseProfileFileWithDialog(bool save, const QString& title, const QString& suggested);

}  // namespace dravolin
