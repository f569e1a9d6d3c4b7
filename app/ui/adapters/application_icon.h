#pragma once

#include <QIcon>

namespace dravolin {

// The application's icon, drawn for the tray and the window.
QIcon applicationIcon();

}  // namespace dravolin
